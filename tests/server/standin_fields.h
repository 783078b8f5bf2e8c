/*
 * The stand-in's field procedures over its definition store: create, get,
 * set, delete and list one field, the columns of a table, and the
 * many-field get, delete, create and set. A field is kept under
 * "form/fieldId" as a version-14 create request; requests of versions 12
 * and 13 are widened to it and replies narrowed from it.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_FIELDS_H
#define QZ_TESTS_SERVER_STANDIN_FIELDS_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

/* What the field procedures saw, for tests. */
struct FieldsSeen {
  std::mutex lock;
  uint32_t getMask = 0;                 /* last get (12) */
  uint32_t getMultipleMask = 0;         /* last get multiple (79) */
  uint32_t setMask = 0;                 /* last set (13) */
  int32_t setDefaultType = -1;          /* its default value's type */
  std::vector<uint32_t> setMasks;       /* last set multiple (152) */
  std::vector<uint32_t> createdLimitTypes; /* last create multiple (151): limit types */
  uint32_t createMultipleCalls = 0;
  std::string candidateTable;           /* last field candidates (107): the view's table */
  uint32_t entryPointMask = 0;          /* last entry points (125) */
  uint32_t entryPointVuiType = 0;
};

/* Serves the field procedures, and the external candidates (106, 107: one
 * view table "T_VIEW" for form type 3, its columns kStandinTableColumns as
 * character fields) and entry points (125: "Home" and "Admin"); `seen`
 * (optional) records requests. */
void ServeFieldsCalls(StandIn &server, FieldsSeen *seen = nullptr);

/* Table columns that procedure 60 lists for every table name. */
extern const char *const kStandinTableColumns[3];

}  // namespace standin

#endif
