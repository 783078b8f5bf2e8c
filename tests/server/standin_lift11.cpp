/*
 * Serving protocol 11 with the handlers of protocol 12: a version-11
 * request is lifted with the kit's record converters (the upward request
 * converters of apisrv), the version-12 handler answers, and its reply is
 * lowered into the version-11 reply record that goes on the wire. What the
 * trace shows is the version-11 request as it came.
 */
#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "server/standin.h"

namespace standin {

namespace {

using qz::apisrv::Family;

const Family *AsFamily(const void *f) { return static_cast<const Family *>(f); }

}  // namespace

bool Lift11::Applies(const Call &call) {
  const QzStubFn upper = qz::stubs::StubFor(call.procedure, 12);
  row12_ = upper != nullptr ? qz::stubs::FindStub(upper) : nullptr;
  if (row12_ == nullptr) return false;
  const Family *request = qz::apisrv::FamilyBy11(call.row->request, false);
  if (request == nullptr || request->record12 != row12_->request) return false;
  requestFamily_ = request;
  if (call.row->noHeader) return row12_->reply == call.row->reply; /* bare status list in both */
  const Family *reply = qz::apisrv::FamilyBy12(row12_->reply, true);
  if (reply == nullptr || reply->record11 != call.row->reply) return false;
  replyFamily_ = reply;
  return true;
}

bool Lift11::Serve(const Handler &handler, Call &call) {
  request12_ = std::calloc(1, row12_->requestSize);
  reply12_ = std::calloc(1, row12_->replySize);
  if (request12_ == nullptr || reply12_ == nullptr) return false;
  if (AsFamily(requestFamily_)->up(call.request, request12_) != 0) return false;
  Call lifted = call;
  lifted.version = 12;
  lifted.row = row12_;
  lifted.request = request12_;
  lifted.reply = reply12_;
  if (!handler(lifted)) return false;
  if (replyFamily_ == nullptr) {
    std::memcpy(call.reply, reply12_, row12_->replySize);
    std::memset(reply12_, 0, row12_->replySize);
    return true;
  }
  lowered_ = true;
  return AsFamily(replyFamily_)->down(reply12_, call.reply) == 0;
}

void Lift11::Release(Call &call) {
  if (lowered_) {
    AsFamily(replyFamily_)->releaseDown(call.reply);
  } else if (replyFamily_ == nullptr) {
    slxdr_free(nullptr, call.row->reply, call.reply);
  }
  std::memset(call.reply, 0, call.row->replySize);
  if (reply12_ != nullptr) slxdr_free(nullptr, row12_->reply, reply12_);
  if (request12_ != nullptr) AsFamily(requestFamily_)->releaseUp(request12_);
  std::free(reply12_);
  std::free(request12_);
  reply12_ = request12_ = nullptr;
}

Lift11::~Lift11() {
  std::free(reply12_);
  std::free(request12_);
}

}  // namespace standin
