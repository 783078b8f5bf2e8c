/*
 * Layout choice by program version (wire_layouts.h) and the table of the
 * procedures that keep an older layout than the rule gives.
 */
#include "wire/wire_layouts.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace qz::wire {

namespace {

struct LayoutException {
  const char *family;
  uint32_t procedure;
  int fromVersion;
  int toVersion;
  const char *record; /* null: no layout at those versions */
};

// Where the rule does not hold: procedures that keep an older layout at
// newer versions (procedure 0: every procedure).
const LayoutException kExceptions[] = {
    // Administrator extensions keep the 31-byte name request up to version 9.
    {"QzNameOnly#In", 29, 8, 9, "QzNameOnly6In"},
    {"QzNameOnly#In", 31, 8, 9, "QzNameOnly6In"},
    {"QzNameMask#In", 26, 8, 9, "QzNameMask6In"},
    // The notification count sends a first-layout qualification at every version.
    {"QzQualifierStruct#", 115, 8, 14, "QzQualifierStruct"},
    // The audit settings carry no suffix though version 12 first carries them.
    {"QzAuditInfoStruct#", 0, 2, 11, nullptr},
    {"QzAuditInfoList#", 0, 2, 11, nullptr},
};

std::string WithSuffix(const char *family, const char *suffix) {
  std::string name(family);
  size_t at = name.find('#');
  if (at == std::string::npos) return name + suffix;
  name.replace(at, 1, suffix);
  return name;
}

}  // namespace

const RecordInfo *LayoutFor(const char *family, int version, uint32_t procedure) {
  for (const LayoutException &e : kExceptions) {
    if ((e.procedure == 0 || e.procedure == procedure) && std::strcmp(e.family, family) == 0 &&
        version >= e.fromVersion && version <= e.toVersion) {
      return e.record == nullptr ? nullptr : FindRecord(e.record);
    }
  }
  char suffix[12];
  for (int v = version; v >= 2; --v) {
    std::snprintf(suffix, sizeof suffix, "%d", v);
    if (const RecordInfo *r = FindRecord(WithSuffix(family, suffix).c_str())) return r;
  }
  return FindRecord(WithSuffix(family, "").c_str());
}

}  // namespace qz::wire
