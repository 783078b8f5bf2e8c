package com.vexo.qzsys.api;

/** Stand-in: a field definition (members the bridge's peer caches). */
public class Field extends ObjectBase {
    private String m_form;
    private int m_fieldId;
    private int m_dataType;
    private int m_fieldOption;
    private int m_createMode;
    private int m_auditOption;
    private int m_setFieldOptions;
    private FieldLimit m_fieldLimit;
    private Value m_defaultValue;
    private FieldMapping m_fieldMap;
    private DisplayInstanceMap m_displayInstance;

    public Field(String form, int fieldId) {
        m_form = form;
        m_fieldId = fieldId;
    }

    public String getForm() { return m_form; }
    public int getDataType() { return m_dataType; }
    public int getFieldOption() { return m_fieldOption; }
    public int getCreateMode() { return m_createMode; }
    public int getAuditOption() { return m_auditOption; }
    public int getFieldID() { return m_fieldId; }
    public boolean getReservedIDOK() { return false; }
    public FieldLimit getFieldLimit() { return m_fieldLimit; }
    public Value getDefaultValue() { return m_defaultValue; }
    public FieldMapping getFieldMap() { return m_fieldMap; }
    public DisplayInstanceMap getDisplayInstance() { return m_displayInstance; }
    public int getSetFieldOptions() { return m_setFieldOptions; }
    public void setSetFieldOptions(int v) { m_setFieldOptions = v; }
    public void setFieldID(int v) { m_fieldId = v; }
    public void setFieldOption(int v) { m_fieldOption = v; }
    public void setCreateMode(int v) { m_createMode = v; }
    public void setAuditOption(int v) { m_auditOption = v; }
    public void setDefaultValue(Value v) { m_defaultValue = v; }
    public void setFieldLimit(FieldLimit v) { m_fieldLimit = v; }
    public void setDisplayInstance(DisplayInstanceMap v) { m_displayInstance = v; }
    public void setFieldMap(FieldMapping v) { m_fieldMap = v; }
}
