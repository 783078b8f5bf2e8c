/*
 * The frame of every QZI call: the calling thread's codec context, the
 * control record of the request, the begin and end notices around the
 * host's service routine, and the status list of the reply.
 *
 * A call opens a Frame on its row, fills its request, asks the host
 * (Serve) and then either reports the failed routine (Failed) or merges the
 * reply's status list and moves the outputs. Every slot the call will use is
 * checked before the first one is called: a missing slot, a table that was
 * never accepted or a missing status list fail the call before the host
 * sees anything.
 */
#ifndef QZI_CALL_FRAME_H
#define QZI_CALL_FRAME_H

#include <string>

#include "qziapi.h"
#include "service_table.h"
#include "wire/wire_header.h"

struct RuntimeSessionContext;

namespace qzi {

/* Message of a host routine that failed or was refused (an empty slot or a
 * missing table has messages of its own). */
constexpr int kMsgHostCall = 9905;

/* The calling thread's codec context, made on its first call or its first
 * record coded through the exported routines (the host has
 * no session: the record carries equal code sets, so nothing is converted,
 * and protocol version 12); released when the thread ends. */
RuntimeSessionContext *ThreadContext();
/* How many thread contexts this process has made (tests). */
int ThreadContextsMade();

/* The host's code set, -1 while it is not known (InitServerCodeSet). */
int ServerCodeSet();
/* Back to unknown, so that the next call asks the host again (tests). */
void ForgetServerCodeSet();

class Frame {
 public:
  Frame(CallId id, QZStatusList *status);
  ~Frame();
  Frame(const Frame &) = delete;
  Frame &operator=(const Frame &) = delete;

  /* Steps before the request: the thread's context, the status list (4
   * without one; emptied when `reset`), the table and the slots the call
   * will use. False: return Result(). */
  bool Open(bool reset, bool withControl = true);
  int Result() const { return result_; }

  /* Adds an error (type 2) and returns what the status routine returns. */
  int Error(int message, const char *appended);

  /* The request's control record from the caller's (BuildQzControlStruct12
   * with the property list seen in the wire layout). */
  bool Control(const QZIControlStruct *control, QzControlStruct12 *wire);

  /* Cache-changing calls: false (and 9905) when the host refuses. */
  bool Permitted();

  /* The notices and the service routine; the routine's answer. */
  bool Serve(void *request, void *reply);

  /* The routine failed: merges `reply` first when given, then adds 9905
   * with the call's text. */
  int Failed(QzStatusList6 *reply = nullptr);

  void Merge(QzStatusList6 *reply);
  void Merge(QZStatusList *reply);

  /* Type of the first status entry, 0 for an empty list. */
  int Highest() const;

  QZStatusList *Status() const { return status_; }
  const CallRow &Row() const { return row_; }

 private:
  const CallRow &row_;
  QZStatusList *status_;
  int result_ = 0;
};

/* The reply's cache id and operation time into the caller's record. */
void TakeTimes(QZIControlStruct *control, const QzControlStruct12 &wire);

/* An inline name of a request: at most 254 bytes, empty when absent. */
void CopyName(char *target, const char *name);

}  // namespace qzi

/* Fills the request's control record from the caller's: values copied,
 * texts pointed at (non-empty locale texts only), the properties shared;
 * reads the host's code set when it is not known yet and calls the thread
 * set-up slot. Returns 0. */
extern "C" int BuildQzControlStruct12(QzControlStruct12 *wire, const QZIControlStruct *control);

#endif
