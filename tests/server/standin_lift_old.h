/*
 * Serving protocols 9, 8 and 7 with the handlers of protocol 12: a call of
 * one of these versions is lifted one version at a time (the reverse of
 * the kit's steps, with the record converters of apisrv) up to version
 * 10, handed to Lift10, and its reply lowered the same way.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_LIFT_OLD_H
#define QZ_TESTS_SERVER_STANDIN_LIFT_OLD_H

#include <memory>

#include "server/standin.h"

namespace standin {

/* One procedure between a version (7, 8 or 9) and the next: the request
 * lifted (sharing what it does not rebuild) and the reply lowered (sharing
 * the upper reply's members). A null `up` or `down` marks records of the
 * same layout at both versions (only the width of a name differs). */
struct OldLiftRow {
  uint32_t procedure;
  uint32_t version;
  uint32_t (*up)(const void *request, void *upper);
  void (*releaseUp)(void *upper);
  uint32_t (*down)(void *upperReply, void *reply);
  void (*releaseDown)(void *reply);
};

class LiftOld {
 public:
  /* Whether `call` (of version 7, 8 or 9) can be lifted to version 12. */
  bool Applies(const Call &call);
  bool Serve(const Handler &handler, Call &call);
  /* Releases what was rebuilt in the reply and everything of the upper
   * calls. */
  void Release(Call &call);
  ~LiftOld();

  /* The table (tests walk it). */
  static const OldLiftRow *Rows(size_t *count);

 private:
  const OldLiftRow *row_ = nullptr;
  const QzStubInfo *upperRow_ = nullptr;
  Call upperCall_{};
  std::unique_ptr<LiftOld> upperOld_;
  std::unique_ptr<Lift10> upper10_;
  void *upperRequest_ = nullptr;
  void *upperReply_ = nullptr;
  bool served_ = false;
  bool lowered_ = false;
};

}  // namespace standin

#endif
