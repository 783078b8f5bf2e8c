/*
 * Records of the socket-query program (which queue's socket to use) and of
 * the notifier program (registration, notification, user list). Nothing in
 * the kit calls either program; the records are kept so their stubs can be
 * built. They carry no request header and no server status list; the
 * notifier has bounded status records of its own.
 */
#ifndef QZ_WIRE_WIRE_CALL_NOTIFIER_H
#define QZ_WIRE_WIRE_CALL_NOTIFIER_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_qual.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"

/* ---- socket-query program ---- */
struct QzDummyIn {
  uint32_t dummy;
};
struct QzSocketOnlyOut {
  uint32_t socket;
};
struct QzSocketOnly2Out {
  uint32_t socket;
  uint32_t socket2;
};
struct QzGetListSocketIn {
  char *name; /* string(31) */
  QzQualifierStruct qualifier;
};

/* ---- notifier program ---- */
typedef char NtsNameType[31]; /* chars[31] */
typedef uint32_t NtPortAddr;  /* u_int: a TCP port */
typedef unsigned char NtBoolean; /* u_char */
QZW_LIST_TYPE(NtsNameList, NtsNameType);

struct NtsStatusStruct {
  uint32_t messageType;
  int32_t messageNum;
  char *messageText; /* string(256) */
};
QZW_LIST_TYPE(NtsStatusList, NtsStatusStruct);
struct NtsStatusStruct5 {
  uint32_t messageType;
  int32_t messageNum;
  char *messageText;  /* string(256) */
  char *appendedText; /* string(256) */
};
QZW_LIST_TYPE(NtsStatusList5, NtsStatusStruct5);

struct NtsRegisterIn {
  char *nameA; /* string(31) */
  char *nameB; /* string(31) */
  char *text;  /* string(256) */
};
struct NtsRegister2In {
  char *nameA;
  char *nameB;
  char *text;
  NtPortAddr port;
  uint32_t value1;
  uint32_t value2;
  NtBoolean flag;
};
#define QZW_NTS_REGISTER4(T) \
  struct T {                 \
    char *nameA;             \
    char *nameB;             \
    char *addressA;          \
    char *text;              \
    NtPortAddr port;         \
    char *addressB;          \
    uint32_t value1;         \
    uint32_t value2;         \
    NtBoolean flag;          \
  }
QZW_NTS_REGISTER4(NtsRegister4In);
QZW_NTS_REGISTER4(NtsRegister5In);
#undef QZW_NTS_REGISTER4

#define QZW_NTS_NOTIFICATION(T) \
  struct T {                    \
    char *name;                 \
    char *text;                 \
    int32_t number;             \
    char *note;                 \
  }
QZW_NTS_NOTIFICATION(NtsNotificationIn);  /* note string(256) */
QZW_NTS_NOTIFICATION(NtsNotification3In); /* note string(1025) */
#undef QZW_NTS_NOTIFICATION
struct NtsNotification4In {
  char *name;
  char *text;
  int32_t number;
  char *note;
  char *address;
};
struct NtsGetListUser5In {
  int32_t value;
};
struct NtsGetListUser5Out {
  NtsNameList nameList;
  NtsStatusList5 status;
};

XdrBool xdr_NtsNameType(XdrStream *xdrs, char *value);
XdrBool xdr_NtPortAddr(XdrStream *xdrs, NtPortAddr *value);
XdrBool xdr_NtBoolean(XdrStream *xdrs, NtBoolean *value);

/* Records coded from member tables. */
#define QZW_NOTIFIER_CALL_RECORDS(X)                                                                   \
  X(QzDummyIn) X(QzSocketOnlyOut) X(QzSocketOnly2Out) X(QzGetListSocketIn)                             \
  X(NtsNameList) X(NtsStatusStruct) X(NtsStatusList) X(NtsStatusStruct5) X(NtsStatusList5)             \
  X(NtsRegisterIn) X(NtsRegister2In) X(NtsRegister4In) X(NtsRegister5In)                               \
  X(NtsNotificationIn) X(NtsNotification3In) X(NtsNotification4In)                                     \
  X(NtsGetListUser5In) X(NtsGetListUser5Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_NOTIFIER_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above (the three scalars without a member table). */
RecordSet NotifierCallRecords();
}  // namespace qz::wire

#endif
