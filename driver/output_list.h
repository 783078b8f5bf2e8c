/*
 * The output lists of the get-several commands. Each list a command hands
 * the call is an OutputList: declared once with its release routine, handed
 * on as the list's address (it converts to one), its item i asked for with
 * At (null when the list holds no item i), and released when the command
 * ends. A command's result
 * lines are then one line per list and item, with no bounds test and no
 * release of its own.
 */
#ifndef QZ_DRIVER_OUTPUT_LIST_H
#define QZ_DRIVER_OUTPUT_LIST_H

#include <stdint.h>

#include <qzapi.h>

#include "driver.h"

template <typename List, void (*Release)(List *, QZBoolean)>
class OutputList {
 public:
  OutputList() = default;
  OutputList(const OutputList &) = delete;
  OutputList &operator=(const OutputList &) = delete;
  ~OutputList() { Release(&list, QZ_FALSE); }

  operator List *() { return &list; }
  operator const List *() const { return &list; }
  List *operator->() { return &list; }
  const List *operator->() const { return &list; }

  /* The list as an optional argument of a set or create call: asks
   * `question`; on yes `read` fills the list and the call is given it, on
   * no the call is given null. */
  template <typename Read>
  List *AskFor(const char *question, Read read, QZBoolean dflt = QZ_FALSE) {
    return ::AskFor(question, [&] {
      read(&list);
      return &list;
    }, dflt);
  }

  /* Item i, or null when the list holds no item i (every list is a count
   * and an array). */
  auto At(uint32_t i) const {
    const auto &[count, items] = list;
    return items != nullptr && i < count ? &items[i] : nullptr;
  }

  List list = {};
};

/* The text of a text or name item, or `absent` without the item. */
template <typename Item>
const char *ItemText(const Item *item, const char *absent = nullptr) {
  return item != nullptr ? *item : absent;
}

#endif
