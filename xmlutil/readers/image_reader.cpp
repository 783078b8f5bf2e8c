/*
 * The image reader: one "image" element into a QZXMLImage record.
 */
#include "core/tag_hash.h"
#include "readers/object_kinds.h"
#include "readers/top_reader.h"
#include "readers/value_readers.h"

namespace {

using R = QZXMLObjectRecord;
// Fills the image part of a QZXMLObjectRecord from one image element. The top-level reader gathers
// the texts by this table, while EndElement does by hand what the kNone rows leave open: it checks
// the size and decodes the content. Properties and history go to embedded child readers that
// StartChild aims at the record and starts.
const qz::xml::TextRow kImageRows[] = {
    QZ_TEXT_ROW(imageName, kName, R, image.name),
    QZ_TEXT_ROW(imageType, kText, R, image.imageType),
    QZ_TEXT_ROW(description, kText, R, image.description),
    QZ_TEXT_ROW(owner, kName, R, image.owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, R, image.lastChanged),
    QZ_TEXT_ROW(helpText, kText, R, image.helpText),
    QZ_TEXT_ROW(imageChecksum, kText, R, image.checksum),
    QZ_TEXT_ROW(modifiedDate, kDateTime, R, image.timestamp),
    // The size is always the decoded content's, so that it never exceeds
    // the bytes held: the element's number is only checked.
    QZ_TEXT_ROW(imageSize, kNone, R, image.imageSize),
    QZ_TEXT_ROW(imageContent, kNone, R, image.content),
};
constexpr size_t kImageRowCount = sizeof(kImageRows) / sizeof(kImageRows[0]);
static_assert(kImageRowCount == 10, "the image reader has ten text slots");

class QZXMLImageHandler : public QZXMLTopLevelReader {
 public:
  explicit QZXMLImageHandler(QZXMLHandlerInfo *info)
      : QZXMLTopLevelReader(info, QZXML_KIND_IMAGE, QZTAG_image, kImageRows, kImageRowCount, 0, -1),
        properties(info),
        history(info) {}

  void EndElement(int tag) override {
    QZXMLTopLevelReader::EndElement(tag);
    if (tag == QZTAG_imageSize && !Skipped()) {
      // Called for the error it raises on a bad number; the result is dropped.
      qz::xml::ReadUInt32(Slot(QZTAG_imageSize), Where());
    } else if (tag == QZTAG_imageContent && !Skipped() && !Slot(QZTAG_imageContent).IsEmpty()) {
      QZXMLImage &image = target->image;
      qz::xml::ReadBase64(Slot(QZTAG_imageContent), &image.content.bytes, &image.content.numItems);
      // With imageSize 500 and the content "AQID" the decoder yields 3 bytes, and 3 is stored,
      // whichever element came first. Empty content does not get here and leaves the size
      // untouched.
      image.imageSize = image.content.numItems;
    }
  }

 protected:
  bool StartChild(int tag) override {
    if (tag == QZTAG_changeHistory) {
      history.Init(&target->image.changeDiary);
      StartReader(&history);
    } else if (tag == QZTAG_objectProperties) {
      // Init of the property reader zeroes the list without releasing it, so an earlier list is
      // freed here.
      FreeQZPropList(&target->image.objPropList, 0);
      properties.Init(&target->image.objPropList);
      StartReader(&properties);
    } else {
      return false;
    }
    return true;
  }

 private:
  QZXMLPropListHandler properties;
  QZXMLChangeHistHandler history;
};

}  // namespace

// The caller owns the new reader; the second argument is ignored.
QZXMLObjectReader *MakeImageReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLImageHandler(info);
}
