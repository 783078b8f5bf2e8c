/*
 * The wrappers of the support-file calls. Three of them move a file's
 * content between the server and a local file that element 6 names; the
 * wrapper opens it for the call and closes it before it returns, and the
 * Integer of its handle, which names no open file by then, fills the slot.
 *
 * A file opened for writing is not emptied when it is opened: the call
 * writes from its start, and afterwards the file is cut where the writing
 * ended. A call that fails before writing anything leaves the file as it
 * was (a file it had to create is removed again).
 */
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "definition_frame.h"

QZJNI_BEGIN

namespace {

/* The local file of a call; `Write` picks the default mode ("w" or "r"). */
template <bool Write>
struct ContentFile {
  FILE *file;
  char *path;       /* kept for a file made for writing */
  bool writing;     /* opened in place of a write mode */
  bool created;
};

template <bool Write>
void ReadLocal(Ctrl ctrl, ContentFile<Write> &local, jobject element) {
  char *path = nullptr;
  char *mode = nullptr;
  FileElementFromVariant(ctrl, element, path, mode);
  const char *useMode = mode != nullptr ? mode : Write ? FILE_MODE_WRITE : FILE_MODE_READ;
  if (path != nullptr && path[0] != '\0' && useMode[0] != '\0') {
    if (useMode[0] != 'w') {
      local.file = OpenBridgeFile(path, useMode);
    } else {
      /* Open in place, without emptying; only a missing file is made. */
      std::string inPlace = std::strchr(useMode, 'b') != nullptr ? "r+b" : "r+";
      local.file = OpenBridgeFile(path, inPlace.c_str());
      if (local.file == nullptr && errno == ENOENT) {
        local.file = OpenBridgeFile(path, useMode);
        local.created = local.file != nullptr;
      }
      local.writing = local.file != nullptr;
    }
  }
  if (local.created) {
    local.path = path;
  } else {
    std::free(path);
  }
  std::free(mode);
}

template <bool Write>
jobject WriteLocal(Ctrl ctrl, const ContentFile<Write> &local) {
  return toVariant(ctrl, local.file);
}

template <bool Write>
void ReleaseLocal(ContentFile<Write> &local) {
  CloseBridgeFile(local.file);
  std::free(local.path);
  local = ContentFile<Write>{};
}

template <Direction D, bool Write>
FILE *PassLocal(ContentFile<Write> &local) {
  return local.file;
}

/* After the call: a file opened for writing ends where the writing ended;
 * one the call wrote nothing to after failing keeps what it held. */
template <bool Write>
void SettleFile(ContentFile<Write> &local, int returnCode) {
  if (!local.writing) {
    return;
  }
  std::fflush(local.file);
  long end = std::ftell(local.file);
  if (end < 0) {
    return;
  }
  if (returnCode <= 1 || end > 0) {
    if (ftruncate(fileno(local.file), static_cast<off_t>(end)) != 0) {
      return;
    }
  } else if (local.created) {
    unlink(local.path);
  }
}
template <class P>
void SettleParam(P &, int) {}
template <bool Write, Direction D, Presence R>
void SettleParam(Param<ContentFile<Write>, D, R> &param, int returnCode) {
  SettleFile(param.local, returnCode);
}

/* The frame with the file settled between the call and the result. */
template <auto Call, class... P>
jobject RunFileCall(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<P...> params;
  ReadParams(frame, params);
  int returnCode = frame.InputRefused()
                       ? QZ_RETURN_ERROR
                       : std::apply([&](P &...p) { return Call(frame.Control(), p.Pass()..., frame.Status()); }, params);
  std::apply([&](P &...p) { (SettleParam(p, returnCode), ...); }, params);
  jobject result = frame.Result(returnCode, SlotCount<P...>(),
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

using WrittenFile = In<ContentFile<true>>;
using ReadFile = In<ContentFile<false>>;

}  // namespace

jobject APIQZGetSupportFile(jobject proxy, jobject args) {
  return RunFileCall<&QZGetSupportFile, UInt, Form, UInt, UInt, WrittenFile, Out<int32_t>>(proxy, args);
}
jobject APIQZSetSupportFile(jobject proxy, jobject args) {
  return RunFileCall<&QZSetSupportFile, UInt, Form, UInt, UInt, ReadFile>(proxy, args);
}
jobject APIQZCreateSupportFile(jobject proxy, jobject args) {
  return RunFileCall<&QZCreateSupportFile, UInt, Form, UInt, UInt, ReadFile>(proxy, args);
}
QZ_WRAPPER(QZDeleteSupportFile, UInt, Form, UInt, UInt)
QZ_WRAPPER(QZGetListSupportFile, UInt, Form, UInt, In<int32_t>, Out<QZInternalIdList>)

QZJNI_END
