// Fuzz target: the rule-set reader. Any bytes are either refused with a message or read into a set; a set
// that was read is written and read back to the same set, and writing it again gives the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "logic/tai_lieu.hpp"

using namespace dalvorine;

namespace {

void bao_neu_sai(bool dung) {
  if (!dung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* du_lieu, std::size_t co) {
  const std::string_view vao(reinterpret_cast<const char*>(du_lieu), co);
  const KetQuaDocBoQuyTac doc = doc_bo_quy_tac(vao);
  bao_neu_sai(doc.bo.has_value() != !doc.loi.empty());
  if (!doc.bo) return 0;
  const std::string lan_mot = viet_bo_quy_tac(*doc.bo);
  const KetQuaDocBoQuyTac lai = doc_bo_quy_tac(lan_mot);
  bao_neu_sai(lai.bo.has_value());
  bao_neu_sai(viet_bo_quy_tac(*lai.bo) == lan_mot);
  return 0;
}
