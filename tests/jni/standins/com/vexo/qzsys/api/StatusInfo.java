package com.vexo.qzsys.api;

/** Stand-in: one status entry. */
public class StatusInfo implements Cloneable {
    private int m_messageType;
    private long m_messageNum;
    private String m_messageText;
    private String m_appendedText;

    public StatusInfo() {}
    public StatusInfo(int type, long number, String text, String appended) {
        m_messageType = type;
        m_messageNum = number;
        m_messageText = text;
        m_appendedText = appended;
    }

    @Override
    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new IllegalStateException(e);
        }
    }
    public String getAppendedText() { return m_appendedText; }
    public long getMessageNum() { return m_messageNum; }
    public String getMessageText() { return m_messageText; }
    public int getMessageType() { return m_messageType; }
    public void setAppendedText(String text) { m_appendedText = text; }
    public void setMessageNum(long number) { m_messageNum = number; }
    public void setMessageText(String text) { m_messageText = text; }
    public void setMessageType(int type) { m_messageType = type; }
}
