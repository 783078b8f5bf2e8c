/*
 * Records of the small service calls of a session: cancel, signal, form
 * cache validation, localized values, server-side and data-dictionary menu
 * expansion, alert registration, alert users and counts, object change
 * times and cache events, and one request no stub carries. Layouts of a
 * family differ in their request header (and where the tables of
 * wire_call_localized.cpp say so).
 */
#ifndef QZ_WIRE_WIRE_CALL_LOCALIZED_H
#define QZ_WIRE_WIRE_CALL_LOCALIZED_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_menu.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

#define QZW_CONTROL_ONLY(T, Ctl) \
  struct T {                     \
    Ctl control;                 \
  }
QZW_CONTROL_ONLY(QzCancelIn, QzControlStruct6);
QZW_CONTROL_ONLY(QzCancel11In, QzControlStruct11);
QZW_CONTROL_ONLY(QzCancel12In, QzControlStruct12);
QZW_CONTROL_ONLY(QzGetListNotificationUserIn, QzControlStruct6);
QZW_CONTROL_ONLY(QzGetListNotificationUser11In, QzControlStruct11);
QZW_CONTROL_ONLY(QzGetListNotificationUser12In, QzControlStruct12);
#undef QZW_CONTROL_ONLY

/* ---- signal ---- */
QZW_LIST_TYPE(QzSignalList, int32_t);
struct QzSignalStruct9 {
  uint32_t signalType;
  char *sigArgument;
};
QZW_LIST_TYPE(QzSignalList9, QzSignalStruct9);
struct QzSignalIn {
  QzControlStruct6 control;
  QzSignalList signalList;
};
#define QZW_SIGNAL_IN(T, Ctl)   \
  struct T {                    \
    Ctl control;                \
    QzSignalList9 signalList;   \
  }
QZW_SIGNAL_IN(QzSignal9In, QzControlStruct6);
QZW_SIGNAL_IN(QzSignal11In, QzControlStruct11);
QZW_SIGNAL_IN(QzSignal12In, QzControlStruct12);
#undef QZW_SIGNAL_IN

/* ---- form cache ---- */
struct QzValidateFormCacheIn {
  QzControlStruct6 control;
  char *form; /* string(31) */
  QzTimestamp mostRecentActLink;
  QzTimestamp mostRecentMenu;
};
#define QZW_VFC_IN(T, Ctl)          \
  struct T {                        \
    Ctl control;                    \
    char *form; /* string(255) */   \
    QzTimestamp mostRecentActLink;  \
    QzTimestamp mostRecentMenu;     \
    QzTimestamp mostRecentGuide;    \
  }
QZW_VFC_IN(QzValidateFormCache8In, QzControlStruct6);
QZW_VFC_IN(QzValidateFormCache11In, QzControlStruct11);
QZW_VFC_IN(QzValidateFormCache12In, QzControlStruct12);
#undef QZW_VFC_IN
struct QzValidateFormCacheOut {
  QzControlStruct6 control;
  QzTimestamp formLastModified;
  int32_t numActLinkOnForm;
  int32_t numActLinkSince;
  QzNameList menuSinceList;
  QzTimestamp groupsLastChanged;
  QzTimestamp userLastChanged;
  QzStatusList6 status;
};
#define QZW_VFC_OUT(T, Ctl)            \
  struct T {                           \
    Ctl control;                       \
    QzTimestamp formLastModified;      \
    int32_t numActLinkOnForm;          \
    int32_t numActLinkSince;           \
    QzTextStringList menuSinceList;    \
    QzTimestamp groupsLastChanged;     \
    QzTimestamp userLastChanged;       \
    QzTextStringList guideSinceList;   \
    QzStatusList6 status;              \
  }
QZW_VFC_OUT(QzValidateFormCache8Out, QzControlStruct6);
QZW_VFC_OUT(QzValidateFormCache11Out, QzControlStruct11);
QZW_VFC_OUT(QzValidateFormCache12Out, QzControlStruct12);
#undef QZW_VFC_OUT

/* ---- localized values ---- */
struct QzLocalizedRequestWorkflow {
  int32_t ifElse;
  int32_t action;
};
/* Type 0 carries nothing; every other type carries the two ints. */
struct QzLocalizedRequestSwitchStruct {
  uint32_t messageType;
  union {
    QzLocalizedRequestWorkflow workflow;
  } QzLocalizedRequestSwitchStruct_u;
};
struct QzLocalizedRequestStruct {
  QzNameType8 name;
  QzLocalizedRequestSwitchStruct u;
};
QZW_LIST_TYPE(QzLocalizedRequestList, QzLocalizedRequestStruct);

#define QZW_LOCALIZED_IN(T, Ctl)                 \
  struct T {                                     \
    Ctl control;                                 \
    QzLocalizedRequestStruct localizedRequest;   \
    uint32_t mask;                               \
  }
QZW_LOCALIZED_IN(QzGetLocalizedValueIn, QzControlStruct6);
QZW_LOCALIZED_IN(QzGetLocalizedValue11In, QzControlStruct11);
QZW_LOCALIZED_IN(QzGetLocalizedValue12In, QzControlStruct12);
#undef QZW_LOCALIZED_IN
#define QZW_LOCALIZED_OUT(T, Ctl)   \
  struct T {                        \
    Ctl control;                    \
    QzValueStruct localizedValue;   \
    QzTimestamp timestamp;          \
    QzStatusList6 status;           \
  }
QZW_LOCALIZED_OUT(QzGetLocalizedValueOut, QzControlStruct6);
QZW_LOCALIZED_OUT(QzGetLocalizedValue11Out, QzControlStruct11);
QZW_LOCALIZED_OUT(QzGetLocalizedValue12Out, QzControlStruct12);
#undef QZW_LOCALIZED_OUT
#define QZW_MULTI_LOCALIZED_IN(T, Ctl)              \
  struct T {                                        \
    Ctl control;                                    \
    QzLocalizedRequestList localizedRequestList;    \
    uint32_t mask;                                  \
  }
QZW_MULTI_LOCALIZED_IN(QzGetMultipleLocalizedValuesIn, QzControlStruct6);
QZW_MULTI_LOCALIZED_IN(QzGetMultipleLocalizedValues11In, QzControlStruct11);
QZW_MULTI_LOCALIZED_IN(QzGetMultipleLocalizedValues12In, QzControlStruct12);
#undef QZW_MULTI_LOCALIZED_IN
#define QZW_MULTI_LOCALIZED_OUT(T, Ctl) \
  struct T {                            \
    Ctl control;                        \
    QzValueList localizedValueList;     \
    QzTimestampList timestampList;      \
    QzStatusList6 status;               \
  }
QZW_MULTI_LOCALIZED_OUT(QzGetMultipleLocalizedValuesOut, QzControlStruct6);
QZW_MULTI_LOCALIZED_OUT(QzGetMultipleLocalizedValues11Out, QzControlStruct11);
QZW_MULTI_LOCALIZED_OUT(QzGetMultipleLocalizedValues12Out, QzControlStruct12);
#undef QZW_MULTI_LOCALIZED_OUT

/* ---- menus ---- */
#define QZW_SS_MENU_IN(T, Ctl)          \
  struct T {                            \
    Ctl control;                        \
    QzNameType8 menuName;               \
    QzFieldValueList keywordList;       \
    QzFieldValueList parameterList;     \
    QzQualifierList8 externList;        \
  }
QZW_SS_MENU_IN(QzExpandSSMenuIn, QzControlStruct6);
QZW_SS_MENU_IN(QzExpandSSMenu11In, QzControlStruct11);
QZW_SS_MENU_IN(QzExpandSSMenu12In, QzControlStruct12);
#undef QZW_SS_MENU_IN
/* Expanded menus: request header, menu, status list (the data-dictionary
 * requests carry a status list too, sent empty). */
#define QZW_MENU_AND_STATUS(T, Ctl, MenuT) \
  struct T {                               \
    Ctl control;                           \
    MenuT menuDefn;                        \
    QzStatusList6 status;                  \
  }
QZW_MENU_AND_STATUS(QzExpandSSMenuOut, QzControlStruct6, QzCharMenuStruct8);
QZW_MENU_AND_STATUS(QzExpandSSMenu10Out, QzControlStruct6, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandSSMenu11Out, QzControlStruct11, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandSSMenu12Out, QzControlStruct12, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandMenuOnly, QzControlStruct6, QzCharMenuStruct8);
QZW_MENU_AND_STATUS(QzExpandMenuOnly10In, QzControlStruct6, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandMenuOnly10Out, QzControlStruct6, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandMenuOnly11In, QzControlStruct11, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandMenuOnly11Out, QzControlStruct11, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandMenuOnly12In, QzControlStruct12, QzCharMenuStruct10);
QZW_MENU_AND_STATUS(QzExpandMenuOnly12Out, QzControlStruct12, QzCharMenuStruct10);
#undef QZW_MENU_AND_STATUS

/* ---- alerts ---- */
#define QZW_REGISTER_IN(T, Ctl)         \
  struct T {                            \
    Ctl control;                        \
    char *clientAddr; /* string(65) */  \
    uint32_t clientPort;                \
    uint32_t registrationFlags;         \
    char *serverIPAddr; /* string(16) */ \
  }
QZW_REGISTER_IN(QzRegisterForNotificationsIn, QzControlStruct6);
QZW_REGISTER_IN(QzRegisterForNotifications11In, QzControlStruct11);
QZW_REGISTER_IN(QzRegisterForNotifications12In, QzControlStruct12);
#undef QZW_REGISTER_IN
/* The alert count keeps the first qualifier layout in every version. */
#define QZW_NOTIF_COUNT_IN(T, Ctl)   \
  struct T {                         \
    Ctl control;                     \
    QzQualifierStruct qualifier;     \
  }
QZW_NOTIF_COUNT_IN(QzGetNotificationCountIn, QzControlStruct6);
QZW_NOTIF_COUNT_IN(QzGetNotificationCount11In, QzControlStruct11);
QZW_NOTIF_COUNT_IN(QzGetNotificationCount12In, QzControlStruct12);
#undef QZW_NOTIF_COUNT_IN
#define QZW_NOTIF_COUNT_OUT(T, Ctl) \
  struct T {                        \
    Ctl control;                    \
    uint32_t notifCount;            \
    QzStatusList6 status;           \
  }
QZW_NOTIF_COUNT_OUT(QzGetNotificationCountOut, QzControlStruct6);
QZW_NOTIF_COUNT_OUT(QzGetNotificationCount11Out, QzControlStruct11);
QZW_NOTIF_COUNT_OUT(QzGetNotificationCount12Out, QzControlStruct12);
#undef QZW_NOTIF_COUNT_OUT

/* ---- object change times and cache events (version 14) ---- */
struct QzObjectChangeTimestamps {
  uint32_t objectType;
  QzTimestamp createTime;
  QzTimestamp changeTime;
  QzTimestamp deleteTime;
};
QZW_LIST_TYPE(QzObjectChangeTimestampsList, QzObjectChangeTimestamps);
struct QzGetObjectChangeTimesOut {
  QzControlStruct12 control;
  QzObjectChangeTimestampsList objectChangeList;
  QzStatusList6 status;
};
struct QzGetCacheEvent14In {
  QzControlStruct12 control;
  QzInternalIdList eventIdList;
  uint32_t returnOption;
};
struct QzGetCacheEvent14Out {
  QzControlStruct12 control;
  QzInternalIdList occurredList;
  uint32_t numCaches;
  QzStatusList6 status;
};

/* Carried by no stub. */
struct QzCntErrorProcIn {
  QzControlStruct6 control;
  char *charA; /* opt<char> */
  uint32_t value;
};

XdrBool xdr_QzLocalizedRequestSwitchStruct(XdrStream *xdrs, QzLocalizedRequestSwitchStruct *rec);

/* Records coded from member tables. */
#define QZW_LOCALIZED_CALL_RECORDS(X)                                                                      \
  X(QzCancelIn) X(QzCancel11In) X(QzCancel12In)                                                            \
  X(QzSignalList) X(QzSignalStruct9) X(QzSignalList9) X(QzSignalIn) X(QzSignal9In) X(QzSignal11In)         \
  X(QzSignal12In)                                                                                          \
  X(QzValidateFormCacheIn) X(QzValidateFormCache8In) X(QzValidateFormCache11In) X(QzValidateFormCache12In) \
  X(QzValidateFormCacheOut) X(QzValidateFormCache8Out) X(QzValidateFormCache11Out)                         \
  X(QzValidateFormCache12Out)                                                                              \
  X(QzLocalizedRequestWorkflow) X(QzLocalizedRequestStruct) X(QzLocalizedRequestList)                      \
  X(QzGetLocalizedValueIn) X(QzGetLocalizedValue11In) X(QzGetLocalizedValue12In)                           \
  X(QzGetLocalizedValueOut) X(QzGetLocalizedValue11Out) X(QzGetLocalizedValue12Out)                        \
  X(QzGetMultipleLocalizedValuesIn) X(QzGetMultipleLocalizedValues11In)                                    \
  X(QzGetMultipleLocalizedValues12In) X(QzGetMultipleLocalizedValuesOut)                                   \
  X(QzGetMultipleLocalizedValues11Out) X(QzGetMultipleLocalizedValues12Out)                                \
  X(QzExpandSSMenuIn) X(QzExpandSSMenu11In) X(QzExpandSSMenu12In) X(QzExpandSSMenuOut)                     \
  X(QzExpandSSMenu10Out) X(QzExpandSSMenu11Out) X(QzExpandSSMenu12Out)                                     \
  X(QzExpandMenuOnly) X(QzExpandMenuOnly10In) X(QzExpandMenuOnly10Out) X(QzExpandMenuOnly11In)             \
  X(QzExpandMenuOnly11Out) X(QzExpandMenuOnly12In) X(QzExpandMenuOnly12Out)                                \
  X(QzRegisterForNotificationsIn) X(QzRegisterForNotifications11In) X(QzRegisterForNotifications12In)      \
  X(QzGetListNotificationUserIn) X(QzGetListNotificationUser11In) X(QzGetListNotificationUser12In)         \
  X(QzGetNotificationCountIn) X(QzGetNotificationCount11In) X(QzGetNotificationCount12In)                  \
  X(QzGetNotificationCountOut) X(QzGetNotificationCount11Out) X(QzGetNotificationCount12Out)               \
  X(QzObjectChangeTimestamps) X(QzObjectChangeTimestampsList) X(QzGetObjectChangeTimesOut)                 \
  X(QzGetCacheEvent14In) X(QzGetCacheEvent14Out) X(QzCntErrorProcIn)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_LOCALIZED_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above (the localized request switch without a member table). */
RecordSet LocalizedCallRecords();
}  // namespace qz::wire

#endif
