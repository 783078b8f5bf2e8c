/*
 * The base of the readers of whole objects (the element under "root" or
 * "application"): the object element's attributes, its text elements by
 * table, the name element and the request check, child readers started by
 * tag, and the release of an object that was not requested.
 */
#ifndef QZXML_READERS_TOP_READER_H
#define QZXML_READERS_TOP_READER_H

#include "core/local_text.h"
#include "core/object_readers.h"
#include "readers/reader_base.h"

class QZXMLTopLevelReader : public QZXMLObjectReader {
 public:
  /* `rows` are the text elements with members of the record (offsets into
   * QZXMLObjectRecord); `nameRow` is the row of the name element;
   * `docVersionOffset` is where "qzDocVersion" goes (-1: read and dropped). */
  QZXMLTopLevelReader(QZXMLHandlerInfo *info, QZULong32 kind, int objectTag,
                      const qz::xml::TextRow *rows, size_t rowCount, int nameRow,
                      long docVersionOffset);

  void Init(QZXMLObjectRecord *record, QZULong32 *type, char (*application)[255]) override;
  void CleanReferences() override {}
  void PreProcess(int tag) override;
  void PostProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;
  void Characters(char *text, unsigned int count) override;

 protected:
  bool DropsTextOf(int tag) override { return skip || tag == objectTag; }
  /* Starts the child reader of `tag` on its member and pushes it: false
   * when `tag` has no child reader. */
  virtual bool StartChild(int tag) = 0;
  /* A text element that the table does not convert: called at its end. */
  virtual void EndOther(int tag) { (void)tag; ThrowUnexpectedElement(); }
  virtual bool TakesOther(int tag) const { (void)tag; return false; }
  /* Sets record members the zeroed record does not start with. */
  virtual void Reset() {}
  /* At the end of the object element of a requested object: refuses a
   * record the writer could not write back. */
  virtual void Complete() {}
  /* Hands a started child reader to the stack. */
  void StartReader(QZXMLBaseHandler *reader) { handlerStack->Push(reader); }
  QZGNString &Slot(int tag) { return *table.SlotOf(tag); }
  bool Skipped() const { return skip; }
  const Locator **Where() const { return documentLocator; }

  QZXMLObjectRecord *target = nullptr;

 private:
  void TakeObjectAttributes(const Attributes *attributes);

  QZULong32 kind;
  int objectTag;
  qz::xml::TextTable table;
  const qz::xml::TextRow *rows;
  int nameRow;
  long docVersionOffset;
  QZULong32 *nodeType = nullptr;
  char (*applicationName)[255] = nullptr;
  bool skip = false;
  bool objectOpen = false;  // the object element has started
  qz::xml::LocalText attributeName, attributeValue;  // reused, never allocated per object
};

#endif
