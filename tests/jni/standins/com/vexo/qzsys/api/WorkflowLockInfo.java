package com.vexo.qzsys.api;

import java.util.Objects;

/** Stand-in: a workflow lock. */
public class WorkflowLockInfo implements Cloneable {
    private int m_lockType;
    private String m_lockKey;

    public WorkflowLockInfo() {}
    public WorkflowLockInfo(int type, String key) {
        m_lockType = type;
        m_lockKey = key;
    }

    public String getLockKey() { return m_lockKey; }
    public void setLockKey(String key) { m_lockKey = key; }
    public int getLockType() { return m_lockType; }
    public void setLockType(int type) { m_lockType = type; }
    @Override
    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new IllegalStateException(e);
        }
    }
    @Override
    public boolean equals(Object other) {
        return other instanceof WorkflowLockInfo && m_lockType == ((WorkflowLockInfo) other).m_lockType
            && Objects.equals(m_lockKey, ((WorkflowLockInfo) other).m_lockKey);
    }
    @Override
    public int hashCode() { return Objects.hash(m_lockType, m_lockKey); }
}
