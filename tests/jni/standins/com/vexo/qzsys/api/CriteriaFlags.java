package com.vexo.qzsys.api;

/** Stand-in: the flags that choose which parts of an object to fetch. */
public class CriteriaFlags {
    private boolean[] m_criteria;

    public CriteriaFlags() { m_criteria = new boolean[0]; }

    public boolean[] getParameters() { return m_criteria; }
    public void setParameter(long index, boolean on) {
        if (index >= m_criteria.length) {
            m_criteria = java.util.Arrays.copyOf(m_criteria, (int) index + 1);
        }
        m_criteria[(int) index] = on;
    }
}
