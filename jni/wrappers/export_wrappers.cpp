/*
 * The wrappers of the export and import calls. Export and import texts
 * pass through unchanged; the two file rows open their file from the file
 * element before the call and close it before they return, so the handle
 * Java gets back names a closed file and closes nothing later.
 *
 * An export into a file opened for writing from its start ("w" modes)
 * goes first into a scratch file: the target is opened without truncation
 * and only emptied and written once the call has succeeded, so a call that
 * fails leaves an existing file as it was.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "admin_release.h"

QZJNI_BEGIN

namespace {

/* The source file of an import: opened with "r" unless the element names
 * another mode. */
struct SourceFile {
  FILE *file;
};
void ReadLocal(Ctrl ctrl, SourceFile &local, jobject element) {
  fromVariant(ctrl, local.file, element, FILE_MODE_READ);
}
jobject WriteLocal(Ctrl ctrl, const SourceFile &local) { return toVariant(ctrl, local.file); }
void ReleaseLocal(SourceFile &local) {
  CloseBridgeFile(local.file);
  local.file = nullptr;
}
template <Direction D>
FILE *PassLocal(SourceFile &local) {
  return local.file;
}

/* The target file of an export. */
class ExportTarget {
 public:
  ExportTarget(Ctrl ctrl, jobject element) {
    char *path = nullptr;
    char *mode = nullptr;
    FileElementFromVariant(ctrl, element, path, mode);
    const char *useMode = mode != nullptr ? mode : FILE_MODE_WRITE;
    bool named = path != nullptr && path[0] != '\0' && useMode[0] != '\0';
    if (named && useMode[0] == 'w') {
      std::string append = std::string("a") + (useMode + 1);
      m_file = OpenBridgeFile(path, append.c_str());
      m_scratch = m_file != nullptr ? std::tmpfile() : nullptr;
      if (m_file != nullptr && m_scratch == nullptr) {
        Empty();
      }
    } else if (named) {
      m_file = OpenBridgeFile(path, useMode);
    }
    std::free(path);
    std::free(mode);
  }
  ~ExportTarget() {
    if (m_scratch != nullptr) {
      std::fclose(m_scratch);
    }
    CloseBridgeFile(m_file);
  }
  ExportTarget(const ExportTarget &) = delete;
  ExportTarget &operator=(const ExportTarget &) = delete;

  /* Where the call writes. */
  FILE *Stream() const { return m_scratch != nullptr ? m_scratch : m_file; }
  FILE *File() const { return m_file; }

  /* After a successful call: the scratch file's text replaces the
   * target's; a failed write answers 2 with message 301. */
  int Commit(int returnCode, QZStatusList *status) {
    if (m_scratch == nullptr || returnCode > 1) {
      return returnCode;
    }
    bool written = std::fflush(m_scratch) == 0 && std::fseek(m_scratch, 0, SEEK_SET) == 0 && Empty();
    char buffer[8192];
    size_t n;
    while (written && (n = std::fread(buffer, 1, sizeof buffer, m_scratch)) > 0) {
      written = std::fwrite(buffer, 1, n, m_file) == n;
    }
    written = written && !std::ferror(m_scratch) && std::fflush(m_file) == 0;
    if (written) {
      return returnCode;
    }
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 301, std::strerror(errno));
    return QZ_RETURN_ERROR;
  }

 private:
  bool Empty() { return std::fflush(m_file) == 0 && ftruncate(fileno(m_file), 0) == 0; }

  FILE *m_file = nullptr;
  FILE *m_scratch = nullptr;
};

}  // namespace

QZ_WRAPPER(QZExport, In<QZStructItemList>, In<ObjectName>, UInt, In<QZWorkflowLockStruct>, Out<Text>)
QZ_WRAPPER(QZImport, In<QZStructItemList>, In<Text>, UInt)
QZ_WRAPPER(QZUnImport, In<QZStructItemList>, In<Text>, UInt)
QZ_WRAPPER(QZImportFromFile, In<QZStructItemList>, In<SourceFile>, UInt)

/* Slot 7: the target's handle (0 without a file), already closed when
 * Java gets it. */
jobject APIQZExportToFile(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<In<QZStructItemList>, In<ObjectName>, UInt, In<QZWorkflowLockStruct>> params;
  ReadParams(frame, params);
  jobject element = frame.Element(6);
  ExportTarget target(frame.Control(), element);
  if (element != nullptr) {
    VariantReader::DeleteElement(element);
  }
  int returnCode = frame.InputRefused() ? QZ_RETURN_ERROR : std::apply(
      [&](auto &...p) { return QZExportToFile(frame.Control(), p.Pass()..., target.Stream(), frame.Status()); },
      params);
  returnCode = target.Commit(returnCode, frame.Status());
  jobject result = frame.Result(returnCode, 8, [&](ResultSlots &out) {
    WriteParams(frame, out, params);
    out.Set(7, toVariant(frame.Control(), target.File()));
  });
  ReleaseParams(params);
  return result;
}

QZJNI_END
