/*
 * Moving the texts of a wire list of counted texts into an API text list
 * without copying them. The wire records sit above the session core, so the
 * routine is a template over the wire list type: the calls that read such a
 * list from a reply instantiate it with their wire record (a count `<List>_len`
 * and entries `<List>_val`, each entry a length `<Entry>_len` and a text
 * `<Entry>_val`), reached here through two small accessors the caller gives.
 */
#ifndef QZ_SESSION_TEXT_LIST_MOVE_H
#define QZ_SESSION_TEXT_LIST_MOVE_H

#include <cstdlib>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_types.h"

/* Moves every text of `wire` into `out` (count and texts), leaving the wire
 * entries empty and the wire array freed (its count stays). An empty wire
 * list gives an empty API list and stays untouched. Without memory the wire
 * list is released with its texts (count 0, no array), `out` is empty and
 * the result is 154; else 0.
 *
 * `Access` provides, for the wire list type L and entry type E:
 *   static uint32_t &Count(L &);  static E *&Entries(L &);
 *   static uint32_t &Length(E &); static char *&Text(E &); */
template <class Access, class WireList>
int QzTSLToQZTSLWith(QZTextStringList *out, WireList *wire) {
  auto &count = Access::Count(*wire);
  auto *&entries = Access::Entries(*wire);
  out->numItems = 0;
  out->textStringList = nullptr;
  if (count == 0) return 0;
  auto **texts = static_cast<char **>(qz::Calloc(count, sizeof(char *)));
  if (texts == nullptr) {
    for (uint32_t i = 0; entries != nullptr && i < count; ++i) std::free(Access::Text(entries[i]));
    std::free(entries);
    entries = nullptr;
    count = 0;
    return QZ_MSG_NO_MEMORY;
  }
  for (uint32_t i = 0; i < count; ++i) {
    texts[i] = entries != nullptr ? Access::Text(entries[i]) : nullptr;
    if (entries != nullptr) {
      Access::Text(entries[i]) = nullptr;
      Access::Length(entries[i]) = 0;
    }
  }
  std::free(entries);
  entries = nullptr;
  out->textStringList = texts;
  out->numItems = count;
  return 0;
}

#endif
