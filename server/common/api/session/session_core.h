/*
 * Internal routines of the client session core: the lookups over the session
 * records, session start-up and end, time-outs and code sets, the exported
 * small routines that take internal records, call recording and the client
 * installation identifier. The public entry points are in qzapi_session.h.
 */
#ifndef QZ_SESSION_SESSION_CORE_H
#define QZ_SESSION_SESSION_CORE_H

#include <pthread.h>

#include <cstddef>

#include "crypto/password_protect.h"
#include "qzapi_session.h"
#include "session/session_records.h"

struct ServerTransport;

/* ---- process-wide locks made once by UNIXInitialization ---- */
extern pthread_mutex_t gSessionCountCriticalSection;
extern pthread_mutex_t gQZXMLCriticalSection;
extern pthread_mutex_t gGenGuidOperation;
extern pthread_mutex_t gUniqueGuidSeed;
extern unsigned char gbLibEnvironmentSetup;
/* Number of sessions that started call recording. */
extern QZLong32 gSessionCount;
/* The locks alone, without the environment and locale of a session start:
 * what a call outside any session (the XML calls) needs. Once per process. */
void InitProcessLocks(void);

/* ---- lookups over the session records ---- */
ServerIdStruct *GetServerIdStruct(SessionControlBlock *session, const char *server);
ServerSocket *GetServerSocketPtr(SessionControlBlock *session, const char *server);
QZULong32 GetServerProtocolVersion(SessionControlBlock *session, const QZControlStruct *control,
                                   QZULong32 callType, QZBoolean *found);
QZULong32 GetServerCode(SessionControlBlock *session, const QZControlStruct *control,
                        QZULong32 program, const ServerSocket *socket, QZULong32 requestedCode,
                        QZULong32 callType, QZBoolean *notFound);
/* The session's choice on the scrambled password form of older servers
 * (QZ_SESS_REFUSE_OLD_PASSWORD_FORM), handed to the password routines
 * below the session; allowed without a session. */
qz::crypto::OldPasswordForm OldPasswordFormOf(const SessionControlBlock *session);
RpcClient **GetRPCClientConnectPtr(ServerSocket *socket, QZULong32 callType);
void GetDebugQueues(const char *text);
bool OnDebugQueue(const SessionControlBlock *session);

/* ---- start-up and end ---- */
int DoQZInitialization(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                       QZBoolean logInitTerm, QZStatusList *status);
/* A session of its own for a call made on behalf of `from`'s caller while
 * `from` may be busy with another call (the cancel): it takes `from`'s
 * settings (read under its variable lock) instead of the environment's, and
 * records nothing. Ended with QZTermination. */
int StartSideSession(QZControlStruct *control, SessionControlBlock *from, QZStatusList *status);
int QZDoConnect(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                QZStatusList *status);
int QZDisconnect(QZControlStruct *control, QZStatusList *status);
/* The remote half of QZDisconnect: tells the servers that the session's
 * users are no longer current before the local half frees the records. It
 * lives above this library and is installed by it; without it QZDisconnect
 * only frees. */
typedef void (*SessionRemoteRelease)(QZControlStruct *control, SessionControlBlock *session);

/* A routine of a library above that frees what it keeps in the session
 * block (the bulk-entry queue, for one). Every registered routine runs once
 * at the end of each session, before the block is freed. At most 8; the
 * same routine registered again counts once; false when the table is full. */
typedef void (*SessionEndCleanup)(SessionControlBlock *session);

namespace qz::session {

void SetSessionRemoteRelease(SessionRemoteRelease release);

bool AddSessionEndCleanup(SessionEndCleanup cleanup);
/* Unlinks one connection record of a server code's list (clearing the
 * code's current connection when it is that record) and frees it with its
 * key buffers. A record not in the list is left alone. */
void FreeConnectionRecord(SessionControlBlock *session, int code, ConnectionStruct *connection);

}  // namespace qz::session

/* A node of the session's cached schema list. Each field entry owns its
 * display-instance list. */
struct SchemaFieldEntry {
  QZInternalId fieldId;
  QZDisplayInstanceList displayInstances;
  SchemaFieldEntry *next;
};
struct SchemaNameEntry {
  QZNameType name;
  SchemaNameEntry *next;
};
struct SchemaListNode {
  QZNameType schema;
  SchemaFieldEntry *fields;
  SchemaNameEntry *names;
  SchemaListNode *next;
};

QZ_BEGIN_DECLS
/* Free the buffers of the 10/11 and 11/12 conversions; each freed slot is
 * set to null so that termination does not free it again. */
QZ_EXPORT void FreeQZAPImappingStructures11(SessionControlBlock *session);
QZ_EXPORT void FreeQZAPImappingStructures12(SessionControlBlock *session);
QZ_EXPORT void FreeQZSchemaList(SchemaListNode *head);
/* Dotted IPv4 address of the caller of a served call; always 0. */
QZ_EXPORT int GetNetworkAddr(const ServerTransport *transport, char *out);
QZ_END_DECLS

/* Slots of apiMappingStructures that belong to the two exported groups. */
constexpr QZULong32 kQZMapping11First = 0;
constexpr QZULong32 kQZMapping11Count = 32;
constexpr QZULong32 kQZMapping12First = kQZMapping11First + kQZMapping11Count;
constexpr QZULong32 kQZMapping12Count = 32;

/* ---- time-outs, code sets, second program family ---- */
/* True when a value of QZAPITIMEOUTS was longer than the transport takes
 * and was cut to the longest time-out. */
bool setTimeouts(SessionControlBlock *session);
int spoofServerCodeSet(int codeSet);
int TranscodePassword(const SessionControlBlock *session, const char *password, char **out);
bool bufIsXML(const char *text);
int prefixCharsetTag(char **buffer, size_t length, int codeSet);
int getLengthsCodeSet(const SessionControlBlock *session, int codeSet);

typedef void *(*CMDBMapArgumentFn)(void **stub, void *argument, QZULong32 version);
typedef void *(*CMDBMapResponseFn)(void **stub, void *reply, QZULong32 version, void **replySlot);
CMDBMapArgumentFn GetCMDBMapArgumentHook();
void SetCMDBMapArgumentHook(CMDBMapArgumentFn hook);
CMDBMapResponseFn GetCMDBMapResponseHook();
void SetCMDBMapResponseHook(CMDBMapResponseFn hook);
void SetCMDBCurrentRPCVersion(QZLong32 version);
void SetCMDBMinRPCVersion(QZLong32 version);

/* Client handle on a direct TCP connection to the socket's server at `port`
 * (no port mapper); null on any failure. */
RpcClient *ClientConnToPort(const ServerSocket *socket, QZULong32 program, QZULong32 version,
                            QZLong32 port);

/* ---- call recording (used by the command-log writers and the calls) ---- */
int LogPrint(const char *format, ...) __attribute__((format(printf, 1, 2)));
int LogPrintCommand(const char *callName, const char *command);
int LogPrintCommandWithName(const char *callName, const char *command, const char *text);
int LogPrintCommandWithNumber(const char *callName, const char *command, QZULong32 number);
void LogCallBeginTime(QZBoolean pauseWanted);
void LogCallEndTime(void);
int LogWrapUp(SessionControlBlock *session, int returnCode, QZStatusList *status);

namespace qz::session {

/* Lets both logs of the session go (each closed once no call writes into
 * it any more) and frees their names. */
void CloseSessionLogs(SessionControlBlock *session);

/* ---- the calling thread's recorded call ----
 * A call records into the logs that were open when it began, whatever
 * another thread's QZStopRecording or QZStartRecording does meanwhile, and
 * its record carries its own name and control record. The call frame holds
 * its call's logs from its start to its end (BeginRecordedCall,
 * EndRecordedCall); a call without the frame takes them with the first
 * header or result line it writes and lets them go when its record ends
 * (LogCallEndTime). */
void BeginRecordedCall(SessionControlBlock *session);
void EndRecordedCall(SessionControlBlock *session);
/* The same for the scope of an exported call that records without the
 * frame: it records into the logs open as it began, or into none. */
class RecordedCallScope {
 public:
  explicit RecordedCallScope(SessionControlBlock *session) : session_(session) {
    BeginRecordedCall(session_);
  }
  ~RecordedCallScope() { EndRecordedCall(session_); }
  RecordedCallScope(const RecordedCallScope &) = delete;
  RecordedCallScope &operator=(const RecordedCallScope &) = delete;

 private:
  SessionControlBlock *session_;
};
/* True when this thread's call on the session records: its logs when it
 * holds them, else the session's switch. */
bool RecordingOn(SessionControlBlock *session);
/* The recording flags this thread's call records with (the session's as
 * the call took its logs, else the session's now). */
QZULong32 RecordingFlags(SessionControlBlock *session);
/* The control record the long header names (the call's own). */
void SetRecordedControl(SessionControlBlock *session, QZControlStruct *control);
QZControlStruct *RecordedControl(SessionControlBlock *session);
/* The name of this thread's recorded call on the session ("" when none),
 * at most 50 bytes cut at a character boundary. */
const char *RecordedCallName(SessionControlBlock *session);
void SetRecordedCallName(SessionControlBlock *session, const char *callName);
/* Whether the session has that log open, and a copy of its name (null
 * when none or out of memory; the caller frees it). */
bool SessionLogOpen(const SessionControlBlock *session, bool commandLog);
char *CopySessionLogName(const SessionControlBlock *session, bool commandLog);
/* Writes the result record of a call (header, return code, status list)
 * into the result log of this thread's call. */
void WriteResultRecord(SessionControlBlock *session, const char *callName, int returnCode,
                       const QZStatusList *status);
/* After a call whose log writes failed (recording is then off): adds a
 * warning to the status list and returns its highest type; else 0. */
int ReportLogWriteFailure(SessionControlBlock *session, QZStatusList *status);
/* Test hook: the clock of the recorder (null restores the system clock). */
void SetRecordingClockForTest(void (*clock)(StatsTime *now));

}  // namespace qz::session

/* ---- client installation identifier ---- */
int GenerateGUID(const char *prefix, char **guid);
int CreateStoredGuid(SessionControlBlock *session, const char *text);
void RetrieveStoredGuid(char buffer[512]);
void SetApiSourceGuid(SessionControlBlock *session);

namespace qz::session {

/* The 12 digits that the host name contributes to an identifier. */
void GuidHostDigits(const char *hostName, char out[13]);
/* Test hooks: the two file paths tried in turn (null restores the fixed
 * names), and the host's canonical name (null: look it up). */
void SetGuidFilePathsForTest(const char *first, const char *second);
void SetGuidHostNameForTest(const char *hostName);

}  // namespace qz::session

#endif
