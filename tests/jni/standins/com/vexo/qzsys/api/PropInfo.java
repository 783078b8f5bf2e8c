package com.vexo.qzsys.api;

/** Stand-in: a property. */
public class PropInfo {
    private final int m_tag;
    private final Value m_value;

    public PropInfo(int tag, Value value) {
        m_tag = tag;
        m_value = value;
    }

    public int getPropertyTag() { return m_tag; }
    public Value getPropertyValue() { return m_value; }
}
