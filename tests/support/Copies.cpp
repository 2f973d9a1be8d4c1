#include "tests/support/Copies.h"

#include <QTest>

namespace Copies {

QProcessEnvironment environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("lunaro.instance.debug=true"));
    return environment;
}

bool heardActivation(QProcess *running)
{
    return QTest::qWaitFor(
        [running] { return running->readAllStandardError().contains("activation requested"); },
        StartTimeoutMs);
}

void stop(QProcess *copy)
{
    copy->kill();
    copy->waitForFinished();
}

} // namespace Copies
