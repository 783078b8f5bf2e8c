package com.vexo.qzsys.api;

/** Stand-in: a group's access. */
public class PermissionInfo {
    private int m_groupId;
    private int m_access;

    public PermissionInfo(int groupId, int access) {
        m_groupId = groupId;
        m_access = access;
    }

    @Override
    public String toString() { return m_groupId + ":" + m_access; }
}
