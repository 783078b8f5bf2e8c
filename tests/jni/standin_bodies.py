"""What the generated Java stand-ins do (gen_standins.py): the members whose
effect the bridge's conversions rely on and that the naming rule does not
give. Keys are (member name, JNI signature); values are Java statements over
the parameters a0, a1, ...

STORAGE: private fields of hand-written classes (name, JNI type).
SUPER_CALL: the first statement of every constructor of a class.
EXTRA: further Java members of a hand-written class.
"""

# Data types and operand tags the stand-ins set on their own.
STORAGE = {
    "Value": [("m_type", "I"), ("m_value", "Ljava/lang/Object;"), ("m_long", "J"), ("m_double", "D")],
    "ArithmeticOperationInfo": [("m_operation", "I"),
                                ("m_leftOperand", "Lcom/vexo/qzsys/api/ArithmeticOrRelationalOperand;"),
                                ("m_rightOperand", "Lcom/vexo/qzsys/api/ArithmeticOrRelationalOperand;")],
    "QueryInfo": [("m_schemaID", "Ljava/lang/String;"), ("m_serverName", "Ljava/lang/String;"),
                  ("m_qualifierInfo", "Lcom/vexo/qzsys/api/QualifierInfo;"), ("m_fieldID", "I"),
                  ("m_matchMode", "I")],
    "QualifierFromFieldInfo": [("m_value", "I")],
    "StatusHistoryValue": [("m_type", "I"), ("m_value", "I")],
    "AttachmentInfo": [("m_name", "Ljava/lang/String;"), ("m_originalSize", "J"), ("m_compressedSize", "J"),
                       ("m_valueBytes", "[B"), ("m_valueFileName", "Ljava/lang/String;"), ("m_locationType", "I")],
    "DiaryInfo": [("m_user", "Ljava/lang/String;"), ("m_diaryInfo", "Ljava/lang/String;"), ("m_time", "J")],
    "StatusHistoryInfo": [("m_user", "Ljava/lang/String;"), ("m_time", "J")],
    "FieldLimitInfo": [("m_dataType", "I")],
    "IntegerLimitInfo": [("m_lowRange", "J"), ("m_highRange", "J")],
    "RealLimitInfo": [("m_lowRange", "D"), ("m_highRange", "D"), ("m_precision", "I")],
    "CharLimitInfo": [("m_maxLength", "I"), ("m_menuStyle", "I"), ("m_QBEMatch", "I"),
                      ("m_charMenu", "Ljava/lang/String;"), ("m_pattern", "Ljava/lang/String;"),
                      ("m_fullTextOption", "I")],
    "DiaryLimitInfo": [("m_fullTextOption", "I")],
    "DecimalLimitInfo": [("m_lowRangeAsString", "Ljava/lang/String;"), ("m_highRangeAsString", "Ljava/lang/String;"),
                         ("m_precision", "I")],
    "AttachmentLimitInfo": [("m_maxSize", "J"), ("m_attachType", "I"), ("m_fullTextOption", "I")],
    "TableLimitInfo": [("m_columnCount", "I"), ("m_qualifier", "Lcom/vexo/qzsys/api/QualifierInfo;"),
                       ("m_maxRetrieve", "I"), ("m_form", "Ljava/lang/String;"), ("m_server", "Ljava/lang/String;"),
                       ("m_sampleSchema", "Ljava/lang/String;"), ("m_sampleServer", "Ljava/lang/String;")],
    "DisplayInstanceInfo": [("m_VUIId", "I"), ("m_VUIProperties", "[Lcom/vexo/qzsys/api/PropInfo;")],
    "DisplayInstanceList": [("m_commonProperties", "[Lcom/vexo/qzsys/api/PropInfo;"),
                            ("m_displayInstances", "[Lcom/vexo/qzsys/api/DisplayInstanceInfo;")],
    "JoinMappingInfo": [("m_index", "I"), ("m_fieldID", "I")],
    "ViewMappingInfo": [("m_fieldName", "Ljava/lang/String;")],
    "VendorMappingInfo": [("m_fieldName", "Ljava/lang/String;")],
    "JoinSchemaInfo": [("m_memberA", "Ljava/lang/String;"), ("m_memberB", "Ljava/lang/String;"),
                       ("m_joinQualification", "Lcom/vexo/qzsys/api/QualifierInfo;"), ("m_joinOption", "I")],
    "ViewSchemaInfo": [("m_tableName", "Ljava/lang/String;"), ("m_keyField", "Ljava/lang/String;")],
    "VendorSchemaInfo": [("m_vendorName", "Ljava/lang/String;"), ("m_tableName", "Ljava/lang/String;")],
}
STORAGE["RelationalOperationInfo"] = STORAGE["ArithmeticOperationInfo"]

SUPER_CALL = {
    "IntegerLimitInfo": "super(2);", "RealLimitInfo": "super(3);", "CharLimitInfo": "super(4);",
    "DiaryLimitInfo": "super(5);", "EnumLimitInfo": "super(6);", "DecimalLimitInfo": "super(10);",
    "AttachmentLimitInfo": "super(11);", "CurrencyLimitInfo": "super(12);", "TableLimitInfo": "super(33);",
    "ColumnLimitInfo": "super(34);", "ViewLimits": "super(42);", "DisplayLimits": "super(43);",
    "JoinMappingInfo": "super(2);", "ViewMappingInfo": "super(3);", "VendorMappingInfo": "super(4);",
    "JoinSchemaInfo": "super(2);", "ViewSchemaInfo": "super(3);", "VendorSchemaInfo": "super(5);",
    "Diary": "super(a0);",
}

EXTRA = {
    # The limit kinds carry their data type; ViewLimits and DisplayLimits
    # keep their length here (their tables declare no field).
    "FieldLimitInfo": """
protected int m_maxLength;
protected FieldLimitInfo(int dataType) { m_dataType = dataType; }
""",
    "AttachmentLimitInfo": "public void setFullTextOption(int v) { m_fullTextOption = v; }",
}

BIG = "new java.math.BigDecimal(%s)"


def big(arg):
    return "%s == null ? null : %s" % (arg, BIG % arg)


def plain(field):
    return "return %s == null ? null : %s.toPlainString();" % (field, field)


def operand(tag, value="a0"):
    return "m_operandType = new OperandType(%s); m_operand = %s;" % (tag, value)


BODY = {
    "Value": {
        ("<init>", "()V"): "m_type = 0;",
        ("<init>", "(Lcom/vexo/qzsys/api/Keyword;)V"): "m_type = 1; m_value = a0;",
        ("<init>", "(Lcom/vexo/qzsys/api/AttachmentValue;)V"): "m_type = 11; m_value = a0;",
        ("<init>", "(Lcom/vexo/qzsys/api/CurrencyValue;)V"): "m_type = 12; m_value = a0;",
        ("<init>", "(Lcom/vexo/qzsys/api/Timestamp;)V"): "m_type = 7; m_value = a0; m_long = a0 == null ? 0 : a0.getValue();",
        ("<init>", "(Lcom/vexo/qzsys/api/DateInfo;)V"): "m_type = 13; m_value = a0; m_long = a0 == null ? 0 : a0.getValue();",
        ("<init>", "(D)V"): "m_type = 3; m_double = a0;",
        ("<init>", "(I)V"): "m_type = 2; m_long = a0;",
        ("<init>", "(Ljava/lang/String;)V"): "m_type = 4; m_value = a0;",
        ("<init>", "(Lcom/vexo/qzsys/api/ByteListValue;)V"): "m_type = 9; m_value = a0;",
        ("<init>", "(Ljava/util/List;)V"): "m_type = 41; m_value = a0;",
        ("<init>", "(IJ)V"): "m_type = a0; m_long = a1;",
        ("<init>", "(ILjava/lang/String;)V"): "m_type = a0; m_value = a1;",
        ("<init>", "(Lcom/vexo/qzsys/api/DiaryListValue;)V"): "m_type = 5; m_value = a0;",
        ("<init>", "(Lcom/vexo/qzsys/api/Time;)V"): "m_type = 14; m_value = a0; m_long = a0 == null ? 0 : a0.getValue();",
        ("getValue", "()Ljava/lang/Object;"): "return m_value;",
        ("getIntValue", "()I"): "return (int) m_long;",
        ("getLongValue", "()J"): "return m_long;",
        ("getDoubleValue", "()D"): "return m_double;",
        ("getKeywordValue", "()I"): "return (int) m_long;",
        ("getEnumValue", "()I"): "return (int) m_long;",
        ("getTimestampValue", "()J"): "return m_long;",
        ("getDateValue", "()I"): "return (int) m_long;",
        ("getDecimalStringValue", "()Ljava/lang/String;"): "return (String) m_value;",
        ("setKeyword", "(I)V"): "m_type = 1; m_long = a0;",
        ("getTimeValue", "()J"): "return m_long;",
        ("getCurrencyValue", "()Ljava/lang/String;"): "return m_value == null ? null : m_value.toString();",
    },
    "ArithmeticOrRelationalOperand": {
        ("<init>", "(Lcom/vexo/qzsys/api/OperandType;I)V"): "m_operandType = a0; m_operand = Integer.valueOf(a1);",
        ("<init>", "(I)V"): operand(1, "Integer.valueOf(a0)"),
        ("<init>", "(II)V"): operand("a0", "Integer.valueOf(a1)"),
        ("<init>", "(Lcom/vexo/qzsys/api/Value;)V"): operand(2),
        ("<init>", "(Lcom/vexo/qzsys/api/ArithmeticOperationInfo;)V"): operand(3),
        ("<init>", "(Lcom/vexo/qzsys/api/StatusHistoryValue;)V"): operand(4),
        ("<init>", "([Lcom/vexo/qzsys/api/Value;)V"): operand(5),
        ("<init>", "(Lcom/vexo/qzsys/api/CurrencyPartInfo;)V"): operand(6),
        ("<init>", "(Lcom/vexo/qzsys/api/OperandType;Lcom/vexo/qzsys/api/CurrencyPartInfo;)V"):
            "m_operandType = a0; m_operand = a1;",
        ("<init>", "(ILcom/vexo/qzsys/api/CurrencyPartInfo;)V"): operand("a0", "a1"),
        ("<init>", "(Lcom/vexo/qzsys/api/QueryInfo;)V"): operand(53),
        ("toOperandType", "(I)Lcom/vexo/qzsys/api/OperandType;"): "return new OperandType(a0);",
        ("getValue", "()Ljava/lang/Object;"): "return m_operand;",
        ("getTypeInt", "()I"): "return m_operandType == null ? 0 : m_operandType.toInt();",
        ("getIntValue", "()I"): "return m_operand instanceof Integer ? (Integer) m_operand : 0;",
        ("setValue", "(Lcom/vexo/qzsys/api/Value;)V"): "m_operand = a0;",
    },
    "AttachmentInfo": {
        ("getValue", "()Ljava/lang/Object;"):
            "return m_locationType == 1 ? m_valueFileName : m_locationType == 2 ? m_valueBytes : null;",
        ("setValue", "([B)V"): "m_valueBytes = a0; m_locationType = 2;",
        ("setValue", "(Ljava/lang/String;)V"): "m_valueFileName = a0; m_locationType = 1;",
    },
    "Diary": {("getValue", "()Ljava/lang/String;"): "return toString();",
              ("<init>", "(Ljava/lang/String;)V"): ""},
    "DiaryInfo": {("getTimestamp", "()Lcom/vexo/qzsys/api/Timestamp;"): "return new Timestamp(m_time);"},
    "StatusHistoryInfo": {("getTimestamp", "()Lcom/vexo/qzsys/api/Timestamp;"): "return new Timestamp(m_time);"},
    "CurrencyInfo": {
        ("<init>", "(Ljava/lang/String;Ljava/lang/String;Lcom/vexo/qzsys/api/Timestamp;Ljava/util/List;)V"):
            "m_value = %s; m_currencyCode = a1; m_conversionDate = a2; m_funcCurrencyList = a3;" % big("a0"),
        ("<init>", "(Ljava/lang/String;)V"): "m_value = %s;" % big("a0"),
        ("getValueString", "()Ljava/lang/String;"): plain("m_value"),
        ("setConversionDate", "(J)V"): "m_conversionDate = new Timestamp(a0);",
    },
    "FuncCurrencyInfo": {
        ("<init>", "(Ljava/lang/String;Ljava/lang/String;)V"): "m_value = %s; m_currencyCode = a1;" % big("a0"),
        ("getValueString", "()Ljava/lang/String;"): plain("m_value"),
    },
    "DateInfo": {
        ("<init>", "(Ljava/lang/String;)V"): "",
        ("<init>", "(III)V"): "",
        ("setValue", "(I)V"): "m_numberOfDays = a0;",
        ("setValue", "(Lcom/vexo/qzsys/api/DateInfo;)V"): "m_numberOfDays = a0 == null ? 0 : a0.m_numberOfDays;",
        ("getValue", "()I"): "return m_numberOfDays;",
    },
    "Time": {
        ("getValue", "()J"): "return m_time;",
        ("setValue", "(J)V"): "m_time = a0;",
        ("setValue", "(Lcom/vexo/qzsys/api/Time;)V"): "m_time = a0 == null ? 0 : a0.m_time;",
        ("toLong", "()J"): "return m_time;",
    },
    "ByteListInfo": {
        ("getValue", "()[B"): "return m_bytes;",
        ("setValue", "([B)V"): "m_bytes = a0;",
    },
    "EnumLimitInfo": {
        ("<init>", "([Ljava/lang/String;)V"): "m_listStyle = 1; m_enumRegularLimits = a0;",
        ("<init>", "([Lcom/vexo/qzsys/api/EnumItem;)V"): "m_listStyle = 2; m_enumCustomLimits = a0;",
        ("setEnumLimit", "([Ljava/lang/String;)V"): "m_listStyle = 1; m_enumRegularLimits = a0;",
        ("setEnumLimit", "([Lcom/vexo/qzsys/api/EnumItem;)V"): "m_listStyle = 2; m_enumCustomLimits = a0;",
    },
    "CurrencyLimitInfo": {
        ("<init>", "(Ljava/lang/String;Ljava/lang/String;I)V"):
            "m_lowRange = %s; m_highRange = %s; m_precision = a2;" % (big("a0"), big("a1")),
        ("<init>", "(Ljava/lang/String;Ljava/lang/String;I[Lcom/vexo/qzsys/api/CurrencyDetail;"
                   "[Lcom/vexo/qzsys/api/CurrencyDetail;)V"):
            "m_lowRange = %s; m_highRange = %s; m_precision = a2; m_functional = a3; m_allowable = a4;"
            % (big("a0"), big("a1")),
        ("getLowRangeAsString", "()Ljava/lang/String;"): plain("m_lowRange"),
        ("getHighRangeAsString", "()Ljava/lang/String;"): plain("m_highRange"),
    },
    "ViewLimits": {
        ("<init>", "(I)V"): "m_maxLength = a0;",
        ("getMaxLength", "()I"): "return m_maxLength;",
        ("setMaxLength", "(I)V"): "m_maxLength = a0;",
    },
    "FieldCharacteristicsInfo": {},
    "ArchiveInfo": {("getQualifier", "()Lcom/vexo/qzsys/api/QualifierInfo;"): "return m_query;"},
    "AuditInfo": {("getQualifier", "()Lcom/vexo/qzsys/api/QualifierInfo;"): "return m_query;"},
}
BODY["DisplayLimits"] = BODY["ViewLimits"]

# Criteria, keys and list descriptors; entries and query results. The
# selection criteria are CriteriaFlags (the natives read their flags through
# that class); the list criteria keep their changed-since Timestamp in
# ListCriteriaBase.
STORAGE.update({
    "ContainerCriteria": [("m_referenceTypes", "[Lcom/vexo/qzsys/api/ReferenceType;")],
    "ContainerType": [("m_type", "I")],
    "ViewKey": [("m_formName", "Ljava/lang/String;"), ("m_VUIId", "I")],
    "ViewListCriteria": [("m_formName", "Ljava/lang/String;"), ("m_timestamp", "J")],
    "FieldListCriteria": [("m_schemaName", "Ljava/lang/String;"), ("m_timestamp", "J"), ("m_fieldType", "J"),
                          ("m_fieldIds", "[I")],
    "Entry": [("m_schemaID", "Ljava/lang/String;"), ("m_entryID", "Ljava/lang/String;"),
              ("m_items", "[Lcom/vexo/qzsys/api/EntryItem;"), ("m_present", "Z")],
    "EntryKey": [("m_schemaID", "Ljava/lang/String;"), ("m_entryID", "Ljava/lang/String;")],
    "EntryCriteria": [("m_fieldInfo", "Ljava/util/List;")],
    "EntryListFieldInfo": [("m_fieldId", "I"), ("m_columnWidth", "I"), ("m_separator", "Ljava/lang/String;")],
    "EntryListInfo": [("m_entryID", "Ljava/lang/String;"), ("m_shortDesc", "Ljava/lang/String;")],
    "SQLResult": [("m_rows", "[[Lcom/vexo/qzsys/api/Value;"), ("m_totalNumberOfMatches", "I")],
    "ProcessResult": [("m_status", "I"), ("m_output", "Ljava/lang/String;")],
    "StatisticsResultInfo": [("m_groupByValues", "[Lcom/vexo/qzsys/api/Value;"),
                             ("m_result", "Lcom/vexo/qzsys/api/Value;")],
})

FLAGS = {("getParameters", "()[Z"): "return super.getParameters();"}
BODY.update({
    "ContainerCriteria": FLAGS, "MenuCriteria": FLAGS, "SchemaCriteria": FLAGS, "ViewCriteria": FLAGS,
    "EntryPointMultiCriteria": FLAGS,
    "ContainerType": {("toInt", "()I"): "return m_type;"},
    "ContainerListInfo": {
        ("<init>", "(Ljava/lang/String;ILjava/util/List;)V"):
            "m_containerKey = a0; m_containerType = new ContainerType(a1); m_containerOwner = a2;"},
    "SchemaListCriteria": {
        ("getTimestampAsLong", "()J"): "return m_changedSince == null ? 0 : m_changedSince.getValue();",
        ("getSchemaTypeAsInt", "()I"): "return m_schemaType;"},
    "ViewListCriteria": {("getTimestampAsLong", "()J"): "return m_timestamp;"},
    "FieldListCriteria": {("getTimestampAsLong", "()J"): "return m_timestamp;",
                          ("getFieldTypeAsLong", "()J"): "return m_fieldType;"},
    "EntryPointInfo": {
        ("getTimestamp", "()Lcom/vexo/qzsys/api/Timestamp;"): "return m_lastUpdateTime;",
        ("setTimestamp", "(Lcom/vexo/qzsys/api/Timestamp;)V"): "m_lastUpdateTime = a0;",
        ("getPermissions", "()[Lcom/vexo/qzsys/api/PermissionInfo;"): "return m_permissionList;",
        ("setPermissions", "([Lcom/vexo/qzsys/api/PermissionInfo;)V"): "m_permissionList = a0;"},
    "SQLResult": {("<init>", "(I)V"): "m_rows = new Value[a0][];",
                  ("setContents", "(I[Lcom/vexo/qzsys/api/Value;)V"): "m_rows[a0] = a1;"},
    "CompactQueryResult": {
        ("setContents", "(I[Lcom/vexo/qzsys/api/Value;)V"):
            "if (m_entryValues == null) m_entryValues = new Value[m_entryIds.length][]; m_entryValues[a0] = a1;"},
})

EXTRA.update({
    "ContainerType": "public ContainerType(int type) { m_type = type; }",
    "ViewKey": "public ViewKey(String form, int id) { m_formName = form; m_VUIId = id; }",
    "ViewListCriteria": "public ViewListCriteria(String form, long time) { m_formName = form; m_timestamp = time; }",
    "FieldListCriteria": """
public FieldListCriteria(String form, long time, long type, int[] ids) {
    m_schemaName = form; m_timestamp = time; m_fieldType = type; m_fieldIds = ids;
}""",
    "EntryKey": "public EntryKey(String form, String id) { m_schemaID = form; m_entryID = id; }",
    "EntryCriteria": "public EntryCriteria(java.util.List infos) { m_fieldInfo = infos; }",
    "SQLResult": "public Value[][] getRows() { return m_rows; }\npublic int getTotal() { return m_totalNumberOfMatches; }",
    "ProcessResult": "public int getStatus() { return m_status; }\npublic String getOutput() { return m_output; }",
})

# Forms, character menus and views keep what the bridge sets on them; a
# view's form name and id live in its ViewKey.
STORAGE["Schema"] = [("m_sortInfo", "Ljava/util/List;"), ("m_indexInfo", "[Lcom/vexo/qzsys/api/IndexInfo;"),
                     ("m_archiveInfo", "Lcom/vexo/qzsys/api/ArchiveInfo;"),
                     ("m_auditInfo", "Lcom/vexo/qzsys/api/AuditInfo;"), ("m_adminGrpList", "[I"),
                     ("m_entryListFieldInfo", "[Lcom/vexo/qzsys/api/EntryListFieldInfo;"),
                     ("m_properties", "[Lcom/vexo/qzsys/api/PropInfo;"),
                     ("m_compoundSchema", "Lcom/vexo/qzsys/api/CompoundSchemaInfo;"),
                     ("m_defaultVUI", "Ljava/lang/String;"), ("m_schemaType", "I")]
STORAGE["Menu"] = [("m_refreshCode", "I"), ("m_menuDefinition", "Lcom/vexo/qzsys/api/CharMenuInfo;"),
                   ("m_properties", "[Lcom/vexo/qzsys/api/PropInfo;")]
EXTRA["Schema"] = "public int getSchemaType() { return m_schemaType; }"
BODY["Schema"] = {("<init>", "(Ljava/lang/String;)V"): "setName(a0);"}
BODY["Menu"] = {("<init>", "(Ljava/lang/String;)V"): "setName(a0);"}
BODY["View"] = {
    ("<init>", "(Ljava/lang/String;I)V"): "m_key = new ViewKey(a0, a1);",
    ("getFormName", "()Ljava/lang/String;"): "return m_key == null ? null : m_key.getFormName();",
    ("getVUIId", "()I"): "return m_key == null ? 0 : m_key.getVUIId();",
    ("setVUIId", "(I)V"): "m_key = new ViewKey(getFormName(), a0);",
    ("setSchemaName", "(Ljava/lang/String;)V"): "m_key = new ViewKey(a0, getVUIId());",
    ("getDisplayProperties", "()[Lcom/vexo/qzsys/api/PropInfo;"): "return m_dProps;",
    ("setDisplayProperties", "([Lcom/vexo/qzsys/api/PropInfo;)V"): "m_dProps = a0;",
}
# ---- Character menus: each kind carries its menu type; items their type,
# label and contents (a value text or a sub-menu). ----
STORAGE.update({
    "CharMenuInfo": [("m_menuType", "I")],
    "CharMenuListInfo": [("m_items", "[Lcom/vexo/qzsys/api/CharMenuItemInfo;")],
    "CharMenuItemInfo": [("m_type", "I"), ("m_label", "Ljava/lang/String;"), ("m_contents", "Ljava/lang/Object;")],
    "CharMenuFileInfo": [("m_location", "I"), ("m_fileName", "Ljava/lang/String;")],
})
SUPER_CALL.update({
    "CharMenuListInfo": "super(1);", "CharMenuQueryInfo": "super(2);", "CharMenuFileInfo": "super(3);",
    "CharMenuSQLInfo": "super(4);", "CharMenuSSInfo": "super(5);", "CharMenuDDInfo": "super(6);",
})
EXTRA.update({
    "CharMenuInfo": "protected CharMenuInfo(int menuType) { m_menuType = menuType; }",
})
BODY.update({
    "CharMenuItemInfo": {
        ("<init>", "(Ljava/lang/String;Ljava/lang/String;)V"): "m_type = 1; m_label = a0; m_contents = a1;",
        ("<init>", "(Ljava/lang/String;Lcom/vexo/qzsys/api/CharMenuInfo;)V"):
            "m_type = 2; m_label = a0; m_contents = a1;",
    },
    "CharMenuDDInfo": {
        ("getStructType", "()I"):
            "return this instanceof CharMenuDDFormInfo ? 1 : this instanceof CharMenuDDFieldInfo ? 2 : 0;",
    },
    "CharMenuDDFormInfo": {
        ("<init>", "(Ljava/lang/String;IIIZ)V"):
            "m_server = a0; m_nameType = a1; m_valueFormat = a2; m_schemaType = a3; m_includeHidden = a4;",
    },
    "CharMenuDDFieldInfo": {
        ("<init>", "(Ljava/lang/String;IIILjava/lang/String;)V"):
            "m_server = a0; m_nameType = a1; m_valueFormat = a2; m_fieldType = a3; m_schema = a4;",
    },
})

# ---- Users, groups and references keep what their constructors take; a
# reference its two type numbers. ----
STORAGE.update({
    "UserInfo": [("m_userName", "Ljava/lang/String;"), ("m_connectTime", "J"), ("m_lastAccess", "J"),
                 ("m_defaultNotifyMech", "I"), ("m_emailAddress", "Ljava/lang/String;")],
    "GroupInfo": [("m_groupID", "I"), ("m_groupType", "I"), ("m_groupName", "Ljava/lang/String;"),
                  ("m_groupCategory", "I")],
    "ReferenceBase": [("m_referenceType", "I"), ("m_dataType", "I")],
    "ReferenceInfo": [("m_name", "Ljava/lang/String;")],
    "ExternalReferenceInfo": [("m_adminGroupList", "[I"), ("m_value", "Lcom/vexo/qzsys/api/Value;")],
})
EXTRA.update({
    "ReferenceBase": "protected void setTypes(int referenceType, int dataType) "
                     "{ m_referenceType = referenceType; m_dataType = dataType; }",
})
BODY.update({
    "ReferenceInfo": {
        ("<init>", "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;)V"):
            "m_label = a0; m_description = a1; setTypes(a2, a3); m_name = a4;",
    },
    "ExternalReferenceInfo": {
        ("<init>", "(Ljava/lang/String;Ljava/lang/String;II[ILcom/vexo/qzsys/api/Value;)V"):
            "m_label = a0; m_description = a1; setTypes(a2, a3); m_adminGroupList = a4; m_value = a5;",
    },
})
