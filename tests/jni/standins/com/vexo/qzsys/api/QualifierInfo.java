package com.vexo.qzsys.api;

import java.util.Objects;

/** Stand-in: a node of a qualification tree. */
public class QualifierInfo implements IQZQualifierOperand, Cloneable {
    private int m_operation;
    private IQZQualifierOperand m_operandLeft;
    private IQZQualifierOperand m_operandRight;

    public QualifierInfo() {}
    public QualifierInfo(int operation, QualifierInfo left, QualifierInfo right) {
        m_operation = operation;
        m_operandLeft = left;
        m_operandRight = right;
    }
    public QualifierInfo(RelationalOperationInfo relOp) {
        m_operation = 4;
        m_operandLeft = relOp;
    }
    public QualifierInfo(QualifierFromFieldInfo fromField) {
        m_operation = 5;
        m_operandLeft = fromField;
    }

    public int getOperation() { return m_operation; }
    public void setOperation(int operation) { m_operation = operation; }
    public void setLeftOperand(QualifierInfo left) { m_operandLeft = left; }
    public void setRightOperand(QualifierInfo right) { m_operandRight = right; }
    public QualifierInfo getLeftOperand() { return (QualifierInfo) m_operandLeft; }
    public QualifierInfo getRightOperand() { return (QualifierInfo) m_operandRight; }
    public QualifierInfo getNotOperand() { return (QualifierInfo) m_operandLeft; }
    public RelationalOperationInfo getRelationalOperationInfo() { return (RelationalOperationInfo) m_operandLeft; }
    public QualifierFromFieldInfo getFromFieldInfo() { return (QualifierFromFieldInfo) m_operandLeft; }
    public boolean validate(int depth) { return depth >= 0; }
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
        if (!(other instanceof QualifierInfo)) {
            return false;
        }
        QualifierInfo q = (QualifierInfo) other;
        return m_operation == q.m_operation && Objects.equals(m_operandLeft, q.m_operandLeft)
            && Objects.equals(m_operandRight, q.m_operandRight);
    }
    @Override
    public int hashCode() { return Objects.hash(m_operation, m_operandLeft, m_operandRight); }
    @Override
    public String toString() { return "QualifierInfo(" + m_operation + ")"; }
}
