package com.vexo.qzsys.api;

/** Stand-in: which parts of a field to fetch. */
public class FieldCriteria {
    private final boolean[] m_parameters = new boolean[15];

    public boolean[] getParameters() { return m_parameters; }
}
