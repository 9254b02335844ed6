#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Developer {

/// One person of the credits as scene data: role, name and what they did. The shown list
/// comes from the app's text asset; nothing reads these rows.
class DeveloperInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString role MEMBER role NOTIFY changed)
    Q_PROPERTY(QString name MEMBER name NOTIFY changed)
    Q_PROPERTY(QString contribution MEMBER contribution NOTIFY changed)

public:
    using QObject::QObject;
    QString role, name, contribution;

Q_SIGNALS:
    void changed();
};

} // namespace Developer
