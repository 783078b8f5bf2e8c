/*
 * Peer of containers (Container) and the attribute sets a container fetch
 * gives: one container's outputs, and the parallel result lists of a fetch
 * of several, with the Container[] built from them.
 *
 * Positions of a container selection (ContainerCriteria): 0 permissions,
 * 1 sub-administrator groups, 2 owner objects, 3 label, 4 description,
 * 5 type, 6 references, 7 help text, 8 owner, 9 timestamp, 10 last changed
 * by, 11 change diary, 12 object properties.
 */
#ifndef QZ_JNI_OBJECTS_CONTAINER_PEERS_H
#define QZ_JNI_OBJECTS_CONTAINER_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

/* The attributes of one container (null: not written). */
struct ContainerParts {
  const QZPermissionList *permissions;
  const QZInternalIdList *adminGroups;
  const QZContainerOwnerObjList *owners;
  char *const *label;
  char *const *description;
  const QZULong32 *type;
  const QZReferenceList *references;
  char *const *helpText;
  const char *owner;
  const QZTimestamp *timestamp;
  const char *lastChanged;
  char *const *changeDiary;
  const QZPropList *props;
};

/* The outputs of one QZGetContainer, zeroed; released when it ends. */
struct ContainerOutputs {
  QZPermissionList permissions{};
  QZInternalIdList adminGroups{};
  QZContainerOwnerObjList owners{};
  char *label = nullptr;
  char *description = nullptr;
  QZULong32 type = 0;
  QZReferenceList references{};
  char *helpText = nullptr;
  QZAccessNameType owner = "";
  QZTimestamp timestamp = 0;
  QZAccessNameType lastChanged = "";
  char *changeDiary = nullptr;
  QZPropList props{};

  ContainerOutputs() = default;
  ContainerOutputs(const ContainerOutputs &) = delete;
  ContainerOutputs &operator=(const ContainerOutputs &) = delete;
  ~ContainerOutputs() { Release(); }
  void Release();
  /* Every attribute (cleared ones included). */
  ContainerParts All() const;
};

/* The result lists of a fetch of several containers. */
struct ContainerLists {
  QZBooleanList exist{};
  QZNameList names{};
  QZPermissionListList permissions{};
  QZInternalIdListList adminGroups{};
  QZContainerOwnerObjListList owners{};
  QZTextStringList labels{};
  QZTextStringList descriptions{};
  QZUnsignedIntList types{};
  QZReferenceListList references{};
  QZTextStringList helpTexts{};
  QZAccessNameList ownerNames{};
  QZTimestampList timestamps{};
  QZAccessNameList lastChanged{};
  QZTextStringList diaries{};
  QZPropListList props{};

  ContainerLists() = default;
  ContainerLists(const ContainerLists &) = delete;
  ContainerLists &operator=(const ContainerLists &) = delete;
  ~ContainerLists() { Release(); }
  void Release();
  /* Element i of each list that exists (has elements). */
  ContainerParts At(QZULong32 i) const;
};

class JContainer {
 public:
  /* A Container made with its name constructor. */
  static jobject NewObject(const char *name);
  static jobject NewObject(const QZContainerInfo &info);
  /* Null for an empty list; one Container per listed container. */
  static jobjectArray NewObjects(const QZContainerInfoList &list);
  /* Writes each given attribute, in the order of a container fetch. */
  static void Fill(jobject object, const ContainerParts &parts);
  /* Element i of `array` becomes a new Container named from the lists and
   * filled from their element i, for each exist flag. */
  static void FillArray(jobjectArray array, const ContainerLists &lists);

  static void SetLabel(jobject object, const char *label);
  static void SetDescription(jobject object, const char *description);
  static void SetContainerOwnerObjList(jobject object, const QZContainerOwnerObjList &owners);
  static void SetContainerType(jobject object, int type);
  static void SetProperties(jobject object, const QZPropList &props);
  static void SetReferences(jobject object, const QZReferenceList &references);
  static void SetAdminGrpList(jobject object, const QZInternalIdList &groups);

  /* Allocated copies of at most 255 and 2000 bytes. */
  static void GetLabel(jobject object, char **label);
  static void GetDescription(jobject object, char **description);
  static void GetContainerOwnerObjList(jobject object, QZContainerOwnerObjList &owners);
  static int GetContainerType(jobject object);
  static void GetProperties(jobject object, QZPropList &props);
  static void GetReferences(jobject object, QZReferenceList &references);
  static void GetAdminGrpList(jobject object, QZInternalIdList &groups);
  static bool GetRemoveflag(jobject object);
};

QZJNI_END

#endif
