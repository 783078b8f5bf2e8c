/*
 * The stand-in's character-menu procedures (get 16, set 17, create 18,
 * delete 19, list 20, get multiple 87) over its definition store, family
 * "menu", keyed by name; each object is kept as its create request. Also
 * the record of the mask words the definition procedures of menus, views
 * and containers received, for tests that check what a call asked for.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_MENUS_H
#define QZ_TESTS_SERVER_STANDIN_MENUS_H

#include <cstdint>
#include <string>
#include <vector>

#include "standin.h"
#include "wire/wire_scalar.h"

namespace standin {

void ServeMenuCalls(StandIn &server);

/* The timestamp every stored menu, view and container reports. */
constexpr QzTimestamp kDefTimestamp = 1700000000;

/* Mask words received by `procedure` in order (empty when none), and
 * forgetting them. */
void RecordMask(StandIn &server, uint32_t procedure, uint32_t mask);
std::vector<uint32_t> SeenMasks(StandIn &server, uint32_t procedure);
void ForgetMasks(StandIn &server);

/* Small helpers for the handlers of the definition families. */
char *NewText(const char *text);
void SetFixed(char *to, size_t size, const char *from);
/* `keys` as a counted-text list, malloc'ed. */
QzTextStringList TextList(const std::vector<std::string> &keys);

}  // namespace standin

#endif
