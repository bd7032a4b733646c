#include "wheel/guarantee/ConditionStore.h"

#include "homepage/UserRegistry.h"
#include "platform/AppError.h"

namespace quorbel {

namespace {

const QString WhereValue = QStringLiteral("Where");
const QString ToleranceValue = QStringLiteral("Tolerance");
const QString ModeValue = QStringLiteral("Mode");

} // namespace

QString ConditionStoreKey()
{
    return QStringLiteral("HKEY_CURRENT_USER/Software/Quorbel/Conditions");
}

StoredConditions ReadStoredConditions()
{
    StoredConditions stored;
    const QString key = ConditionStoreKey();
    try {
        bool ok = false;
        const int tolerance = ReadUserRegistryString(key, ToleranceValue).toInt(&ok);
        stored.conditions = ParseConditions(ReadUserRegistryString(key, WhereValue), ok ? tolerance : 0);
    } catch (const AppError &) {
        stored.conditions = ConditionSet{};
    }
    if (ReadUserRegistryString(key, ModeValue) == QStringLiteral("filter"))
        stored.mode = ConditionMode::Filter;
    return stored;
}

void WriteStoredConditions(const StoredConditions &stored)
{
    const QString key = ConditionStoreKey();
    WriteUserRegistryString(key, WhereValue, ConditionsSyntax(stored.conditions));
    WriteUserRegistryString(key, ToleranceValue, QString::number(stored.conditions.tolerance));
    WriteUserRegistryString(key, ModeValue,
                            stored.mode == ConditionMode::Filter ? QStringLiteral("filter") : QStringLiteral("proven"));
}

} // namespace quorbel
