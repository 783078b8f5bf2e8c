/*
 * Variant layouts of day schedules, archive and audit settings, property
 * lists and display instances (rows in variant_settings.def), with the
 * archive target chosen by the archive type and the display-instance list
 * of one element.
 */
#include <cstring>

#include "variant_family_rows.h"

QZJNI_BEGIN

#include "variant_settings.def"

namespace {

/* Bits 4 and 8 of the archive type archive to a directory: the target is
 * then an owned path, else the form name held in the structure (as the
 * release routine of the structure reads it). */
bool ArchivesToDirectory(uint32_t archiveType) { return (archiveType & QZ_ARCHIVE_DIR_MASK) != 0; }

}  // namespace

/* {enable, archiveType, target, archiveTime, query, archiveFrom} */
jobject toVariant(Ctrl ctrl, const QZArchiveInfoStruct &value) {
  VariantWriter out(6);
  out.Add(toVariant(ctrl, value.enable));
  out.Add(toVariant(ctrl, value.archiveType));
  out.Add(ArchivesToDirectory(value.archiveType) ? TextToVariant(value.archiveDest.dirPath)
                                                 : toVariant(ctrl, value.archiveDest.formName));
  out.Add(toVariant(ctrl, value.archiveTime));
  out.Add(toVariant(ctrl, value.query));
  out.Add(toVariant(ctrl, value.archiveFrom));
  return out.Done();
}

/* The type as read (or as it was, for a null position 1) decides how the
 * target is read. */
void fromVariant(Ctrl ctrl, QZArchiveInfoStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.enable, e); });
  bool wasDirectory = ArchivesToDirectory(target.archiveType);
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.archiveType, e); });
  if (wasDirectory != ArchivesToDirectory(target.archiveType)) {
    /* The kind of target changed under a structure that held one: what
     * the old kind owned is let go, so the release routine reads the new
     * kind only. */
    if (wasDirectory) {
      std::free(target.archiveDest.dirPath);
    }
    std::memset(&target.archiveDest, 0, sizeof target.archiveDest);
  }
  in.Read(2, [&](jobject e) {
    if (ArchivesToDirectory(target.archiveType)) {
      char *path = nullptr;
      fromVariant(ctrl, path, e);
      if (path != nullptr) {
        std::free(target.archiveDest.dirPath);
        target.archiveDest.dirPath = path;
      }
    } else {
      fromVariant(ctrl, target.archiveDest.formName, e);
    }
  });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.archiveTime, e); });
  in.Read(4, [&](jobject e) { fromVariant(ctrl, target.query, e); });
  in.Read(5, [&](jobject e) { fromVariant(ctrl, target.archiveFrom, e); });
}

/* Object[1] {the display instances}: the common properties do not travel,
 * and reading leaves them as they were. */
jobject toVariant(Ctrl ctrl, const QZDisplayInstanceList &value) {
  VariantWriter out(1);
  out.Add(ListToVariant(ctrl, value.numItems, value.dInstanceList));
  return out.Done();
}
void fromVariant(Ctrl ctrl, QZDisplayInstanceList &target, jobject variant) {
  VariantReader in(variant);
  if (in) {
    in.Read(0, [&](jobject e) { ListFromVariant(ctrl, e, target.numItems, target.dInstanceList); });
  }
}

QZJNI_END
