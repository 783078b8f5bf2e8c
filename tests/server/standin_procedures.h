/*
 * Procedure numbers of the stand-in's registrations, by the stub family of
 * the client stubs' table (stubs/stub_table.def): Procedure("qzgetcharmenu")
 * is the number every version of that family calls. A family the table
 * lacks does not compile where a constant is needed, and aborts otherwise.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_PROCEDURES_H
#define QZ_TESTS_SERVER_STANDIN_PROCEDURES_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace standin {

namespace procedures {

struct Row {
  std::string_view family;
  uint32_t procedure;
};

/* One row per stub: a family's versions repeat its number. */
constexpr Row kRows[] = {
#define QZ_STUB(family, version, proc, Req, Rep, flags) {#family, proc},
#include "stubs/stub_table.def"
#undef QZ_STUB
};

/* Not constexpr: reaching it in a constant expression is a compile error. */
inline uint32_t Unknown(std::string_view family) {
  std::fprintf(stderr, "stand-in: no stub family %.*s\n", static_cast<int>(family.size()), family.data());
  std::abort();
}

}  // namespace procedures

constexpr uint32_t Procedure(std::string_view family) {
  for (const procedures::Row &row : procedures::kRows) {
    if (row.family == family) return row.procedure;
  }
  return procedures::Unknown(family);
}

}  // namespace standin

#endif
