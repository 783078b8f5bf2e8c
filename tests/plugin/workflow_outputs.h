/*
 * The outputs of the filter, escalation and active-link gets as the
 * workflow tests hold them, released whole when the record goes.
 */
#ifndef QZ_TESTS_PLUGIN_WORKFLOW_OUTPUTS_H
#define QZ_TESTS_PLUGIN_WORKFLOW_OUTPUTS_H

#include <cstdlib>
#include <vector>

#include "qziapi.h"

/* The outputs all three gets share, released whole afterwards. */
struct Common {
  /* Everything starts empty, so the destructor has something well defined to release even when a
     get fails or is told to leave an output out. The record owns what its pointers lead to: do not
     copy one, or both copies would free the same blocks. */
  QZWorkflowConnectStruct connect{};
  QZQualifierStruct query{};
  char *help = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = "";
  QZAccessNameType lastChanged = "";
  char *diary = nullptr;
  QZPropList props{};
  /* QZ_FALSE goes with structs that are members of this record and not heap blocks of their own.
     The names and the timestamp are held inline and need no release. */
  ~Common() {
    FreeQZWorkflowConnectStruct(&connect, QZ_FALSE);
    FreeQZQualifierStruct(&query, QZ_FALSE);
    std::free(help);
    std::free(diary);
    FreeQZPropList(&props, QZ_FALSE);
  }
};

/* Use a new record for each Get, since the destructor frees only what the members hold at the end. */
struct FilterOut : Common {
  QZULong32 order = 0, opSet = 0, enable = 0, handlerOptions = 0;
  QZFilterActionList actions{}, elses{};
  QZNameType handler = "";
  /* The places in the mask table's order (kGetFilterMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    /* Gives the output's address when it is wanted and null otherwise. The lookup is unchecked, so
       `want` needs at least 10 entries here. The name outputs are arrays that must decay to char
       pointers, so they have their own conditionals. */
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetFilter(control, "Filter", &order, &connect, &opSet, &enable, at(0, &query), at(1, &actions),
                        at(2, &elses), at(3, &help), &timestamp, want[6] ? owner : nullptr,
                        want[7] ? lastChanged : nullptr, at(4, &diary), at(5, &props), at(8, &handlerOptions),
                        want[9] ? handler : nullptr, status);
  }
  /* Releases only the lists added here; the base destructor runs afterwards for the shared
     outputs. */
  ~FilterOut() {
    FreeQZFilterActionList(&actions, QZ_FALSE);
    FreeQZFilterActionList(&elses, QZ_FALSE);
  }
};

struct EscalationOut : Common {
  QZEscalationTmStruct time{};
  QZULong32 enable = 0;
  QZFilterActionList actions{}, elses{};
  /* The same places as for a filter up to 7, so 8 entries are enough. The time, connection, enable
     flag and timestamp are requested in every case. */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetEscalation(control, "Escalation", &time, &connect, &enable, at(0, &query), at(1, &actions),
                            at(2, &elses), at(3, &help), &timestamp, want[6] ? owner : nullptr,
                            want[7] ? lastChanged : nullptr, at(4, &diary), at(5, &props), status);
  }
  ~EscalationOut() {
    FreeQZFilterActionList(&actions, QZ_FALSE);
    FreeQZFilterActionList(&elses, QZ_FALSE);
  }
};

struct LinkOut : Common {
  QZULong32 order = 0, executeMask = 0, enable = 0, handlerOptions = 0;
  QZInternalIdList groups{};
  QZInternalId controlField = 0, focusField = 0;
  QZActiveLinkActionList actions{}, elses{};
  QZNameType handler = "";
  /* The group list takes place 0, which moves the query to 1 and the later outputs up by one;
     `want` needs 11 entries. */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetActiveLink(control, "Link", &order, &connect, at(0, &groups), &executeMask, &controlField,
                            &focusField, &enable, at(1, &query), at(2, &actions), at(3, &elses), at(4, &help),
                            &timestamp, want[7] ? owner : nullptr, want[8] ? lastChanged : nullptr, at(5, &diary),
                            at(6, &props), at(9, &handlerOptions), want[10] ? handler : nullptr, status);
  }
  ~LinkOut() {
    FreeQZInternalIdList(&groups, QZ_FALSE);
    FreeQZActiveLinkActionList(&actions, QZ_FALSE);
    FreeQZActiveLinkActionList(&elses, QZ_FALSE);
  }
};

#endif
