/*
 * The outputs of the field get calls as the field tests hold them: every
 * place of QZIGetField and QZIGetMultipleFields, released whole when the
 * record goes.
 */
#ifndef QZ_TESTS_PLUGIN_FIELD_OUTPUTS_H
#define QZ_TESTS_PLUGIN_FIELD_OUTPUTS_H

#include <cstdlib>
#include <vector>

#include "qziapi.h"

/* Every output of a field get, released whole afterwards. */
struct FieldOut {
  QZNameType name = "";
  QZFieldMappingStruct map{};
  QZULong32 dataType = 0, option = 0, createMode = 0, fieldOption = 0;
  QZValueStruct defaultVal{};
  QZPermissionList permissions{};
  QZFieldLimitStruct limit{};
  QZDisplayInstanceList display{};
  char *help = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  char *diary = nullptr;

  /* The places of the mask table's order (kGetFieldMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want, QZInternalId id = 536870913,
          bool workflow = false) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    if (workflow) {
      return QZIWfGetField("Form", id, name, at(0, &map), &dataType, &option, &createMode, &fieldOption,
                           at(1, &defaultVal), at(2, &permissions), at(3, &limit), at(4, &display), at(5, &help),
                           &timestamp, want[7] ? owner : nullptr, want[8] ? lastChanged : nullptr, at(6, &diary),
                           status);
    }
    return QZIGetField(control, "Form", id, name, at(0, &map), &dataType, &option, &createMode, &fieldOption,
                       at(1, &defaultVal), at(2, &permissions), at(3, &limit), at(4, &display), at(5, &help),
                       &timestamp, want[7] ? owner : nullptr, want[8] ? lastChanged : nullptr, at(6, &diary), status);
  }
  ~FieldOut() {
    FreeQZValueStruct(&defaultVal, QZ_FALSE);
    FreeQZPermissionList(&permissions, QZ_FALSE);
    FreeQZFieldLimitStruct(&limit, QZ_FALSE);
    FreeQZDisplayInstanceList(&display, QZ_FALSE);
    std::free(help);
    std::free(diary);
  }
};

struct MultipleFieldsOut {
  QZBooleanList exist{};
  QZInternalIdList ids{};
  QZNameList names{};
  QZFieldMappingList maps{};
  QZUnsignedIntList types{}, options{}, modes{}, fieldOptions{};
  QZValueList defaults{};
  QZPermissionListList permissions{};
  QZFieldLimitList limits{};
  QZDisplayInstanceListList displays{};
  QZTextStringList helps{};
  QZTimestampList times{};
  QZAccessNameList owners{}, changers{};
  QZTextStringList diaries{};

  /* The places in the mask table's order (kGetMultipleFieldsMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want,
          const QZInternalIdList *wantIds = nullptr, bool withExist = true) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetMultipleFields(control, "Form", wantIds, withExist ? &exist : nullptr, at(0, &ids), at(1, &names),
                                at(2, &maps), at(3, &types), at(4, &options), at(5, &modes), at(15, &fieldOptions),
                                at(6, &defaults), at(7, &permissions), at(8, &limits), at(9, &displays),
                                at(10, &helps), at(11, &times), at(12, &owners), at(13, &changers), at(14, &diaries),
                                status);
  }
  ~MultipleFieldsOut() {
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZInternalIdList(&ids, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZFieldMappingList(&maps, QZ_FALSE);
    for (QZUnsignedIntList *l : {&types, &options, &modes, &fieldOptions}) FreeQZUnsignedIntList(l, QZ_FALSE);
    FreeQZValueList(&defaults, QZ_FALSE);
    FreeQZPermissionListList(&permissions, QZ_FALSE);
    FreeQZFieldLimitList(&limits, QZ_FALSE);
    FreeQZDisplayInstanceListList(&displays, QZ_FALSE);
    FreeQZTextStringList(&helps, QZ_FALSE);
    FreeQZTimestampList(&times, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&changers, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
  }
};

#endif
