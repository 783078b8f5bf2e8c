package com.vexo.qzsys.api;

/** Stand-in: a field named by form and id. */
public class FieldKey {
    private final String m_formName;
    private final int m_fieldId;

    public FieldKey(String formName, int fieldId) {
        m_formName = formName;
        m_fieldId = fieldId;
    }

    public String getFormName() { return m_formName; }
    public int getFieldID() { return m_fieldId; }
}
