/*
 * The stand-in's form procedures over its definition store: get (7), set
 * (8), create (9), delete (10), list (11), get multiple (86) and list with
 * aliases (101), at versions 12 to 14. A form is stored as the create
 * request of the call's version; get and get-multiple answer only what the
 * request's mask asks for. What the requests carried is kept in FormsSeen
 * for the tests.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_FORMS_H
#define QZ_TESTS_SERVER_STANDIN_FORMS_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

/* The timestamp every stored form answers with. */
constexpr int32_t kFormTimestamp = 1700000000;

struct FormsSeen {
  std::mutex lock;
  std::vector<uint32_t> getMasks;      /* 7 */
  std::vector<uint32_t> setMasks;      /* 8 */
  std::vector<uint32_t> multipleMasks; /* 86 */
  std::string lastNewName;
  uint32_t lastSetOption = 0;
  uint32_t lastDeleteOption = 0;
  uint32_t inheritanceSent = 0;    /* inheritance records in set and create requests */
  uint32_t archiveTag = 0;         /* of the last set or create request */
  uint32_t archiveOptions = 0;
  uint32_t propsSent = 0;          /* properties of the last create request */
  bool multipleFieldIdsPresent = false;
  uint32_t multipleNames = 0;
  uint32_t multipleTypes = 0;
  std::string lastListName;
  uint32_t lastListType = 0;
  std::string lastVuiLabel;
};

/* Installs the handlers; `seen`, when given, must outlive the stand-in's
 * use of them. */
void ServeFormsCalls(StandIn &server, FormsSeen *seen = nullptr);

}  // namespace standin

#endif
