package com.vexo.qzsys.api;

import java.util.List;

/** Stand-in: the result of one call of a bulk run. */
public class BulkEntryReturn implements Cloneable {
    private int m_callType;
    private List<Object> m_callStatus;

    public BulkEntryReturn() {}
    public BulkEntryReturn(int callType, List<Object> status) {
        m_callType = callType;
        m_callStatus = status;
    }

    public int getCallType() { return m_callType; }
    public List<Object> getStatusList() { return m_callStatus; }
    @Override
    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new IllegalStateException(e);
        }
    }
}
