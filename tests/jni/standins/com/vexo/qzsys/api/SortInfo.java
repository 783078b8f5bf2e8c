package com.vexo.qzsys.api;

/** Stand-in: a sort field and order. */
public class SortInfo {
    private int m_fldID;
    private int m_order;

    public SortInfo(int fieldId, int order) {
        m_fldID = fieldId;
        m_order = order;
    }

    @Override
    public String toString() { return m_fldID + ":" + m_order; }
}
