// The command line of dalvorine-api: a saved rule set applied to a folder without a person, so that an
// office can schedule the daily rename of a scanner's folder. It prints the plan (or, with --doi-ten, the
// log of the rename) in Vietnamese or as one JSON object, and says by its exit status whether every ready
// file was (or would be) renamed.
#pragma once

#include <string>
#include <vector>

namespace dalvorine {

// Exit statuses: every ready file renamed (or would be); some would fail, failed or were left alone as
// files of a structure the set never saw; bad usage or a set file refused.
inline constexpr int THOAT_XONG = 0;
inline constexpr int THOAT_CO_LOI = 1;
inline constexpr int THOAT_SAI_CACH_DUNG = 2;

// Runs the command line `doi_so` (the arguments after the program's name) writing to `ra` (standard
// output) and `loi` (standard error); answers the exit status.
int chay_dong_lenh_bo_quy_tac(const std::vector<std::string>& doi_so, std::string& ra, std::string& loi);

}  // namespace dalvorine
