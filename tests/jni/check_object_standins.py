#!/usr/bin/env python3
"""Checks the object peers' member tables against counts and signatures
typed by hand, and the generated stand-ins against the tables.

Usage: check_object_standins.py <javap> <class dir> <peer_objects.def>

The tables and the stand-ins come from one file, so they agree even where
both are wrong: the counts and the sample rows below are typed from the
classes' documentation, not from that file. Then, through javap, every
table-style class declares exactly its rows and every hand-written class at
least its rows, and the stand-ins have the supertypes that the Value
constructors and the field peers rely on.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_standins import PREFIX, javap_all  # noqa: E402
from gen_standins import read_def  # noqa: E402

# Rows per class: table-style classes all their members, hand-written ones
# the ids they resolve.
COUNTS = {
    # values, operands and components
    "Value": 28, "ArithmeticOrRelationalOperand": 23, "ArithmeticOperationInfo": 4,
    "RelationalOperationInfo": 4, "QueryInfo": 6, "QualifierFromFieldInfo": 2, "StatusHistoryValue": 3,
    "CurrencyPartInfo": 9, "CurrencyInfo": 19, "FuncCurrencyInfo": 13, "CurrencyDetail": 10, "DateInfo": 16,
    "Time": 10, "ByteListInfo": 9, "AttachmentInfo": 10, "CoordinateInfo": 3, "Diary": 2, "DiaryInfo": 4,
    "StatusHistoryInfo": 3, "EnumItem": 8,
    # field limits, display, mappings, form information
    "FieldLimitInfo": 1, "IntegerLimitInfo": 3, "RealLimitInfo": 4, "CharLimitInfo": 7, "DiaryLimitInfo": 2,
    "EnumLimitInfo": 12, "DecimalLimitInfo": 4, "AttachmentLimitInfo": 4, "CurrencyLimitInfo": 21,
    "TableLimitInfo": 8, "ColumnLimitInfo": 6, "ViewLimits": 5, "DisplayLimits": 5, "DisplayInstanceInfo": 3,
    "DisplayInstanceList": 3, "FieldCharacteristicsInfo": 23, "FieldMapping": 5, "JoinMappingInfo": 3,
    "ViewMappingInfo": 2, "VendorMappingInfo": 2, "IndexInfo": 4, "CompoundSchemaInfo": 5,
    "JoinSchemaInfo": 5, "ViewSchemaInfo": 3, "VendorSchemaInfo": 3, "ArchiveInfo": 27, "AuditInfo": 22,
    # character menus
    "CharMenuInfo": 1, "CharMenuListInfo": 2, "CharMenuItemInfo": 5, "CharMenuQueryInfo": 20,
    "CharMenuFileInfo": 3, "CharMenuSQLInfo": 12, "CharMenuSSInfo": 11, "CharMenuDDInfo": 9,
    "CharMenuDDFormInfo": 7, "CharMenuDDFieldInfo": 7,
    # users, groups, roles, localized values, alerts, candidates, items, references
    "UserInfo": 1, "GroupInfo": 1, "RoleInfo": 9, "LocalizedRequestInfo": 21, "LocalizedValueInfo": 8,
    "AlertMessageInfo": 21, "ExtFieldCandidatesInfo": 8, "StructItemInfo": 8, "ReferenceBase": 4,
    "ReferenceInfo": 2, "ExternalReferenceInfo": 3, "ReferenceType": 1,
    # workflow actions
    "ActiveLinkActionInfo": 23, "FilterActionInfo": 39, "ActiveLinkMacroInfo": 10, "MacroParmInfo": 8,
    "MessageInfo": 5, "FilterStatusInfo": 11, "SetFieldsActionInfo": 8, "PushFieldsActionInfo": 8,
    "PushFieldsInfo": 8, "SQLInfo": 8, "OpenDialogInfo": 48, "CommitChangesInfo": 5, "CloseWindowInfo": 5,
    "CallGuideInfo": 29, "ExitGuideInfo": 5, "GotoGuideLabelInfo": 5, "WaitInfo": 5, "GotoActionInfo": 8,
    "NotifyActionInfo": 38, "NotifyActionInfoAdvanced": 31,
    # assignments
    "AssignInfo": 29, "FieldAssignInfo": 7, "AssignFieldInfo": 34, "ArithOpAssignInfo": 11,
    "FunctionAssignInfo": 10, "AssignSQLInfo": 17, "AssignFilterApiInfo": 12, "DDEAction": 20,
    # automation
    "AutomationInfo": 17, "COMMethodInfo": 17, "COMMethodParmInfo": 11, "COMValueInfo": 17,
    # definition objects
    "ActiveLink": 63, "Filter": 48, "Escalation": 47, "EscalationTmInfo": 10, "WorkflowConnectInfo": 7,
    "Container": 42, "Schema": 21, "Menu": 7, "View": 32, "SupportFile": 26, "SupportFileKey": 14,
    # criteria, keys and list descriptors
    "ListCriteriaBase": 2, "WorkflowObjectListCriteria": 9, "ContainerCriteria": 3, "ContainerListCriteria": 11,
    "ContainerMultiCriteria": 14, "ContainerListInfo": 6, "ContainerOwner": 10, "ContainerType": 1,
    "MenuCriteria": 1, "MenuListCriteria": 7, "SchemaCriteria": 1, "SchemaListCriteria": 10,
    "SchemaAliasesCriteria": 4, "SchemaAliasInfo": 6, "ViewCriteria": 1, "ViewKey": 2, "ViewListCriteria": 2,
    "SupportFileListCriteria": 11, "FieldListCriteria": 4,
    # entries, entry lists, entry points, query results
    "Entry": 11, "EntryItem": 4, "EntryKey": 2, "EntryListCriteria": 21, "EntryCriteria": 1,
    "EntryListFieldInfo": 4, "EntryListInfo": 2, "EntryPointInfo": 37, "EntryPointMultiCriteria": 5,
    "EntryPointMultiListCriteria": 14, "CompactQueryResult": 8, "SQLResult": 3, "ProcessResult": 1,
    "StatisticsResultInfo": 1,
}

# (class, row number, name, signature), a few per family.
SAMPLES = [
    ("Value", 11, "<init>", "(IJ)V"),
    ("Value", 13, "<init>", "(Lcom/vexo/qzsys/api/DiaryListValue;)V"),
    ("Value", 27, "getCurrencyValue", "()Ljava/lang/String;"),
    ("ArithmeticOrRelationalOperand", 12, "<init>", "(ILcom/vexo/qzsys/api/CurrencyPartInfo;)V"),
    ("ArithmeticOrRelationalOperand", 17, "getTypeInt", "()I"),
    ("QueryInfo", 0, "<init>", "(Ljava/lang/String;Ljava/lang/String;Lcom/vexo/qzsys/api/QualifierInfo;II)V"),
    ("CurrencyInfo", 5, "<init>",
     "(Ljava/lang/String;Ljava/lang/String;Lcom/vexo/qzsys/api/Timestamp;Ljava/util/List;)V"),
    ("CurrencyInfo", 14, "setConversionDate", "(J)V"),
    ("FuncCurrencyInfo", 4, "<init>", "(Ljava/lang/String;Ljava/lang/String;)V"),
    ("DateInfo", 1, "GREGORGIAN_CHANGEOVER", "I"),
    ("DateInfo", 15, "isLeapYear", "(III)Z"),
    ("Time", 7, "setValue", "(Lcom/vexo/qzsys/api/Time;)V"),
    ("EnumItem", 1, "m_itemNumber", "J"),
    ("AttachmentInfo", 9, "<init>", "(Ljava/lang/String;JJ)V"),
    ("CoordinateInfo", 0, "x", "J"),
    ("StatusHistoryValue", 2, "<init>", "(II)V"),
    ("CharLimitInfo", 0, "<init>", "(IIILjava/lang/String;Ljava/lang/String;I)V"),
    ("TableLimitInfo", 2, "getQualifier", "()Lcom/vexo/qzsys/api/QualifierInfo;"),
    ("CurrencyLimitInfo", 8, "<init>", "(Ljava/lang/String;Ljava/lang/String;I[Lcom/vexo/qzsys/api/CurrencyDetail;"
                                       "[Lcom/vexo/qzsys/api/CurrencyDetail;)V"),
    ("CurrencyLimitInfo", 19, "getFunctional", "()[Lcom/vexo/qzsys/api/CurrencyDetail;"),
    ("EnumLimitInfo", 9, "getEnumListStyle", "()I"),
    ("ColumnLimitInfo", 5, "<init>", "(IIII)V"),
    ("DisplayInstanceList", 0, "<init>",
     "([Lcom/vexo/qzsys/api/PropInfo;[Lcom/vexo/qzsys/api/DisplayInstanceInfo;)V"),
    ("FieldCharacteristicsInfo", 7, "<init>", "(IILjava/lang/String;[Lcom/vexo/qzsys/api/PropInfo;JJ)V"),
    ("FieldMapping", 4, "getFieldType", "()I"),
    ("IndexInfo", 1, "m_unique", "Z"),
    ("JoinSchemaInfo", 0, "<init>", "(Ljava/lang/String;Ljava/lang/String;Lcom/vexo/qzsys/api/QualifierInfo;I)V"),
    ("ArchiveInfo", 9, "<init>", "(JJLjava/lang/String;Lcom/vexo/qzsys/api/DayInfo;"
                                 "Lcom/vexo/qzsys/api/QualifierInfo;Ljava/lang/String;)V"),
    ("ArchiveInfo", 13, "isEnable", "()J"),
    ("AuditInfo", 12, "getAuditStyle", "()J"),
    ("CharMenuItemInfo", 4, "<init>", "(Ljava/lang/String;Lcom/vexo/qzsys/api/CharMenuInfo;)V"),
    ("CharMenuSSInfo", 2, "m_keywordList", "[Lcom/vexo/qzsys/api/EntryItem;"),
    ("CharMenuDDFormInfo", 0, "m_schemaType", "I"),
    ("GroupInfo", 0, "<init>", "(IILjava/lang/String;I)V"),
    ("ExternalReferenceInfo", 0, "<init>", "(Ljava/lang/String;Ljava/lang/String;II[ILcom/vexo/qzsys/api/Value;)V"),
    ("ReferenceType", 0, "type", "I"),
    ("RoleInfo", 1, "m_roleName", "Ljava/lang/String;"),
    ("ActiveLinkActionInfo", 6, "m_dde", "Lcom/vexo/qzsys/api/DDEInfo;"),
    ("ActiveLinkActionInfo", 22, "setProcess", "(Ljava/lang/String;)V"),
    ("ActiveLinkMacroInfo", 0, "m_macroName", "Ljava/lang/String;"),
    ("AssignFieldInfo", 0, "m_server", "Ljava/lang/String;"),
    ("EscalationTmInfo", 7, "setDate", "(Lcom/vexo/qzsys/api/DayInfo;)V"),
    ("Schema", 20, "<init>", "(Ljava/lang/String;)V"),
    ("Menu", 0, "<init>", "(Ljava/lang/String;)V"),
    ("ContainerOwner", 4, "<init>", "(ILjava/lang/String;)V"),
    ("FieldListCriteria", 0, "getFieldTypeAsLong", "()J"),
    ("EntryItem", 3, "<init>", "(ILcom/vexo/qzsys/api/Value;)V"),
    ("Entry", 2, "<init>", "(Ljava/lang/String;Ljava/lang/String;[Lcom/vexo/qzsys/api/EntryItem;)V"),
    ("EntryPointMultiListCriteria", 5, "<init>",
     "([Ljava/lang/String;Lcom/vexo/qzsys/api/Timestamp;Ljava/lang/String;II)V"),
]

# Subtypes the conversions need (class, supertype).
SUBTYPES = [
    ("Diary", "DiaryListValue"), ("ByteListInfo", "ByteListValue"), ("AttachmentInfo", "AttachmentValue"),
    ("CurrencyInfo", "CurrencyValue"), ("IntegerLimitInfo", "FieldLimit"), ("ViewLimits", "FieldLimit"),
    ("JoinMappingInfo", "FieldMapping"), ("VendorSchemaInfo", "CompoundSchemaInfo"),
    ("DisplayInstanceList", "DisplayInstanceMap"), ("RelationalOperationInfo", "IQZQualifierOperand"),
    ("CharMenuQueryInfo", "CharMenuInfo"), ("CharMenuDDFieldInfo", "CharMenuDDInfo"),
    ("ExternalReferenceInfo", "ReferenceBase"), ("ActiveLink", "ObjectBase"), ("Schema", "ObjectBase"),
    ("SchemaAliasesCriteria", "SchemaListCriteria"), ("MenuListCriteria", "ListCriteriaBase"),
    # Selection criteria are read through the CriteriaFlags peer as well;
    # the entry-point list criteria keep their time in ListCriteriaBase.
    ("ContainerCriteria", "CriteriaFlags"), ("MenuCriteria", "CriteriaFlags"), ("SchemaCriteria", "CriteriaFlags"),
    ("ViewCriteria", "CriteriaFlags"), ("EntryPointMultiCriteria", "CriteriaFlags"),
    ("EntryPointMultiListCriteria", "ListCriteriaBase"),
]


def supertypes(javap, classdir, cls):
    out = subprocess.run([javap, "-cp", classdir, PREFIX + cls], check=True, capture_output=True,
                         text=True).stdout
    return out


def main():
    javap, classdir, table_path = sys.argv[1:4]
    classes = {java: (style, rows) for java, style, _, rows in read_def(table_path)}
    faults = []
    if set(classes) != set(COUNTS):
        faults.append(f"classes differ: {sorted(set(classes) ^ set(COUNTS))}")
    for cls, (style, rows) in classes.items():
        if len(rows) != COUNTS.get(cls, -1):
            faults.append(f"{cls}: {len(rows)} rows, expected {COUNTS.get(cls)}")
    for cls, index, name, sig in SAMPLES:
        rows = classes.get(cls, ("", []))[1]
        if index >= len(rows) or rows[index][1:] != (name, sig):
            faults.append(f"{cls} row {index}: expected {name} {sig}")
    members = javap_all(javap, classdir, list(classes))
    for cls, (style, rows) in classes.items():
        declared = {(name, sig) for name, sig, static in members[cls]}
        wanted = {(name, sig) for _, name, sig in rows}
        for row in sorted(wanted - declared):
            faults.append(f"{cls}: missing {row[0]} {row[1]}")
        if style == "TABLE":
            for member in sorted(declared - wanted):
                faults.append(f"{cls}: extra member {member[0]} {member[1]}")
        if any(static for _, _, static in members[cls]):
            faults.append(f"{cls}: a static member")
    for cls, base in SUBTYPES:
        text = supertypes(javap, classdir, cls)
        if f"{PREFIX}{base}".replace("/", ".") not in text:
            faults.append(f"{cls} is not a {base}")
    for fault in faults:
        print(fault)
    print(f"{len(classes)} classes, {sum(len(r) for _, r in classes.values())} rows, {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
