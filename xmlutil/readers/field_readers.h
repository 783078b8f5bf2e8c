/*
 * Readers of field definitions: the field (top level or one of a "fields"
 * list), its mapping, its display instances, and the field list of forms
 * and view sets.
 */
#ifndef QZXML_READERS_FIELD_READERS_H
#define QZXML_READERS_FIELD_READERS_H

#include "core/local_text.h"
#include "core/object_readers.h"
#include "qzapi_defs.h"
#include "readers/qualifier_readers.h"

// Fills a mapping struct that the caller passes to Init. The texts of child elements collect in
// the three buffers below, reached through TextSlot.
class QZXMLFieldMappingHandler : public QZXMLPartReader {
 public:
  explicit QZXMLFieldMappingHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
  void Init(QZFieldMappingStruct *mapping);
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_fieldMapping; }
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override;

 private:
  // Borrowed from the caller and null until Init supplies it, so Init has to come before any
  // element is delivered.
  QZFieldMappingStruct *target = nullptr;
  // A SAX parser may deliver one element's text in several pieces, so a value is complete only at
  // its end tag. Converting it earlier could turn "12" into 1.
  QZGNString indexText{QZGN_BLOCK_SMALL};
  QZGNString idText{QZGN_BLOCK_SMALL};
  QZGNString nameText{QZGN_BLOCK_SMALL};
};

class QZXMLDInstanceHandler : public QZXMLPartReader {
 public:
  explicit QZXMLDInstanceHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info), properties(info) {}
  void Init(QZDisplayInstanceStruct *instance);
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_displayInstance; }
  // viewID is the one element whose text is collected here; a null slot tells the caller there is
  // no buffer for the tag.
  QZGNString *TextSlot(int tag) override { return tag == QZTAG_viewID ? &viewText : nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZDisplayInstanceStruct *target = nullptr;
  QZXMLPropListHandler properties;
  QZGNString viewText{QZGN_BLOCK_SMALL};
};

class QZXMLDInstanceListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLDInstanceListHandler(QZXMLHandlerInfo *info)
      : QZXMLPartReader(info), properties(info), instanceReader(info) {}
  // Inside a destructor the virtual call resolves to this class's own CleanReferences, and the
  // members are still alive because they are destroyed after the body. A derived class with more
  // to release needs its own destructor.
  ~QZXMLDInstanceListHandler() override { CleanReferences(); }
  void Init(QZDisplayInstanceList *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_displayInstanceList; }
  QZGNString *TextSlot(int) override { return nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZDisplayInstanceList *target = nullptr;
  QZXMLPropListHandler properties;
  // One reader serves the whole list, so it must be aimed at a new struct with Init before each
  // instance.
  QZXMLDInstanceHandler instanceReader;
  NodeChain<QZDisplayInstanceStruct> chain;
};

class QZXMLFieldHandler : public QZXMLObjectReader {
 public:
  explicit QZXMLFieldHandler(QZXMLHandlerInfo *info);
  ~QZXMLFieldHandler() override { CleanReferences(); }
  // The application is a pointer to an array of exactly 255 characters, so sizeof(*application) is
  // 255 and a buffer of another length does not compile.
  void Init(QZXMLObjectRecord *record, QZULong32 *type, char (*application)[255]) override;
  /* A field of a "fields" list: no request check, never skipped, its
   * document version dropped. */
  void InitInList(QZFieldInfoStruct *record, QZULong32 *type);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void PostProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;
  void Characters(char *text, unsigned int count) override;

 protected:
  bool DropsTextOf(int tag) override;

 private:
  void Start(QZFieldInfoStruct *record, QZULong32 *version, QZULong32 *type,
             char (*application)[255], bool inList);
  void TakeAttributes(const Attributes *attributes, bool objectElement);
  void GenLimitInfo();

  QZFieldInfoStruct *target = nullptr;
  // For a listed field this is aimed at listDocVersion, so the version can be stored without a
  // test for the list case. It may thus point into this very object, and a memberwise copy would
  // still refer to the original.
  QZULong32 *docVersion = nullptr;
  QZULong32 listDocVersion = 0;  // where a listed field's version goes
  QZULong32 *nodeType = nullptr;
  char (*applicationName)[255] = nullptr;
  bool skip = false;
  bool inFieldList = false;
  bool limitsRead = false;
  QZULong32 listStyle = 0;
  QZXMLChangeHistHandler history;
  QZXMLValueHandler defaultValue;
  QZXMLFieldMappingHandler mapping;
  QZXMLPermListHandler permissions;
  QZXMLQualHandler qualifier;
  QZXMLDInstanceListHandler display;
  qz::xml::TextTable general;
  qz::xml::TextTable limitSlots;
  NodeChain<QZNameType> names;
  NodeChain<QZEnumItemStruct> items;
  qz::xml::LocalText attributeName, attributeValue;  // reused, never allocated per field
};

class QZXMLFieldListHandler : public QZXMLPartReader {
 public:
  explicit QZXMLFieldListHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info), fieldReader(info) {}
  ~QZXMLFieldListHandler() override { CleanReferences(); }
  void Init(QZFieldInfoList *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_fields; }
  QZGNString *TextSlot(int) override { return nullptr; }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }

 private:
  QZFieldInfoList *target = nullptr;
  // Reused for each field of the list, with its target inside the array below.
  QZXMLFieldHandler fieldReader;
  QZULong32 fieldType = 0;
  // The fields read so far, and the one being read at fields[count] while
  // `pending`.
  bool pending = false;
  // Growing the array may move it, which would leave the field reader with a stale target, so room
  // must be made before a field starts and not while one is pending.
  QZFieldInfoStruct *fields = nullptr;
  // A pending field is not yet in count: with count 3 and pending true, fields[0] to fields[2] are
  // finished and fields[3] is partly filled. Capacity must then be at least 4, and a clean-up has
  // to cover four entries.
  size_t count = 0, capacity = 0;
  size_t lastCount = 0;  // the length of the last list read
};

#endif
