// "fn:" handlers of the shell for this subsystem's functions.
#include "doi_ten_file/ham_logic.hpp"

namespace dalvorine {

void dang_ky_ham_phan_tich(BangHamLogic& /*bang*/) {}

}  // namespace dalvorine
