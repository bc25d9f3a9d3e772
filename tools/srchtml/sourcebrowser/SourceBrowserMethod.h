#pragma once
// A function or member function: the variable's type is its return type, and it owns its arguments.
#include "SourceBrowserArgument.h"
#include "SourceBrowserVariable.h"

#include <memory>
#include <vector>

class SourceBrowserMethod : public SourceBrowserVariable
{
public:
    SourceBrowserMethod();

    QString declaration(int flags) const override;
    bool isSameDeclaration(const SourceBrowserObject *other) const override;

    const std::vector<std::unique_ptr<SourceBrowserArgument>> &arguments() const { return m_arguments; }
    void addArgument(SourceBrowserArgument *argument);
    bool isVirtual() const { return m_isVirtual; }
    void setVirtual(bool isVirtual) { m_isVirtual = isVirtual; }

private:
    std::vector<std::unique_ptr<SourceBrowserArgument>> m_arguments;
    bool m_isVirtual = false;
};
