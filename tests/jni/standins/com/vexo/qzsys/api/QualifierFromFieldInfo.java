package com.vexo.qzsys.api;

/** Stand-in: a qualification taken from a field. */
public class QualifierFromFieldInfo implements IQZQualifierOperand {
    private final int m_fieldId;

    public QualifierFromFieldInfo(int fieldId) { m_fieldId = fieldId; }

    public int getFieldId() { return m_fieldId; }
}
