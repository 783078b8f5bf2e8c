package com.vexo.qzsys.api;

import java.util.List;

/** Stand-in: the members every definition object has. */
@SuppressWarnings("unused")
public class ObjectBase implements Cloneable {
    private String m_name;
    private String m_newName;
    private List<Object> m_permissionList;
    private String m_helpText;
    private Timestamp m_lastUpdateTime;
    private String m_owner;
    private String m_lastChangedBy;
    private DiaryListValue m_diaryList;
    private ObjectBaseCriteria m_changeFlags;

    public ObjectBase() {}
    public ObjectBase(String name, List<Object> permissions, String helpText, long lastUpdate, String owner,
                      String lastChangedBy, String diary) {
        m_name = name;
        m_permissionList = permissions;
        m_helpText = helpText;
        m_lastUpdateTime = new Timestamp(lastUpdate);
        m_owner = owner;
        m_lastChangedBy = lastChangedBy;
        m_diaryList = new DiaryListValue(diary);
    }

    public void clear() {
        m_name = m_newName = m_helpText = m_owner = m_lastChangedBy = null;
        m_permissionList = null;
        m_lastUpdateTime = null;
        m_diaryList = null;
    }
    @Override
    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new IllegalStateException(e);
        }
    }
    public DiaryListValue getDiary() { return m_diaryList; }
    public String getHelpText() { return m_helpText; }
    public String getLastChangedBy() { return m_lastChangedBy; }
    public Timestamp getLastUpdateTime() { return m_lastUpdateTime; }
    public String getName() { return m_name; }
    public String getNewName() { return m_newName; }
    public String getOwner() { return m_owner; }
    public List<Object> getPermissions() { return m_permissionList; }
    public void resetChangeFlags() { m_changeFlags = null; }
    public void setDiary(DiaryListValue diary) { m_diaryList = diary; }
    public void setHelpText(String text) { m_helpText = text; }
    public void setLastChangedBy(String name) { m_lastChangedBy = name; }
    public void setLastUpdateTime(long seconds) { m_lastUpdateTime = new Timestamp(seconds); }
    public void setLastUpdateTime(Timestamp time) { m_lastUpdateTime = time; }
    public void setName(String name) { m_name = name; }
    public void setNewName(String name) { m_newName = name; }
    public void setOwner(String owner) { m_owner = owner; }
    public void setPermissions(List<Object> permissions) { m_permissionList = permissions; }
}
