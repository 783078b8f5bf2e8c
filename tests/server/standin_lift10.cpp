/*
 * Serving protocol 10 with the handlers of protocol 12: a version-10
 * request is lifted to its version-11 record with the kit's record
 * converters (the upward request converters of apisrv/families_10.h), then
 * served as a version-11 call (Lift11), and the version-11 reply is lowered
 * into the version-10 reply record that goes on the wire. Procedures whose
 * records are the same at both versions (users, groups) pass as they are.
 */
#include <cstdlib>
#include <cstring>

#include "apisrv/families_10.h"
#include "server/standin.h"

namespace standin {

namespace {

using qz::apisrv::Family10;

const Family10 *AsFamily(const void *f) { return static_cast<const Family10 *>(f); }

}  // namespace

bool Lift10::Applies(const Call &call) {
  const QzStubFn upper = qz::stubs::StubFor(call.procedure, 11);
  row11_ = upper != nullptr ? qz::stubs::FindStub(upper) : nullptr;
  if (row11_ == nullptr || call.version != 10) return false;
  const Family10 *request = qz::apisrv::Family10ByOld(call.row->request, false);
  if (request != nullptr && request->record11 != row11_->request) return false;
  if (request == nullptr && call.row->request != row11_->request) return false;
  const Family10 *reply = qz::apisrv::Family10By11(row11_->reply, true);
  if (reply != nullptr && reply->recordOld != call.row->reply) return false;
  if (reply == nullptr && call.row->reply != row11_->reply) return false;
  requestFamily_ = request;
  replyFamily_ = reply;
  call11_ = call;
  call11_.version = 11;
  call11_.row = row11_;
  return upper_.Applies(call11_);
}

bool Lift10::Serve(const Handler &handler, Call &call) {
  reply11_ = std::calloc(1, row11_->replySize);
  if (reply11_ == nullptr) return false;
  if (requestFamily_ != nullptr) {
    request11_ = std::calloc(1, row11_->requestSize);
    if (request11_ == nullptr || AsFamily(requestFamily_)->up(call.request, request11_) != 0) return false;
  }
  call11_.request = request11_ != nullptr ? request11_ : call.request;
  call11_.reply = reply11_;
  served_ = true;
  if (!upper_.Serve(handler, call11_)) return false;
  if (replyFamily_ == nullptr) {
    /* The same record: the version-10 reply takes it over whole. */
    std::memcpy(call.reply, reply11_, row11_->replySize);
    std::memset(reply11_, 0, row11_->replySize);
    return true;
  }
  lowered_ = true;
  return AsFamily(replyFamily_)->down(reply11_, call.reply) == 0;
}

void Lift10::Release(Call &call) {
  if (lowered_) {
    AsFamily(replyFamily_)->releaseDown(call.reply);
  } else {
    slxdr_free(nullptr, call.row->reply, call.reply);
  }
  std::memset(call.reply, 0, call.row->replySize);
  if (served_) upper_.Release(call11_);
  if (request11_ != nullptr) AsFamily(requestFamily_)->releaseUp(request11_);
  std::free(reply11_);
  std::free(request11_);
  reply11_ = request11_ = nullptr;
}

Lift10::~Lift10() {
  std::free(reply11_);
  std::free(request11_);
}

}  // namespace standin
