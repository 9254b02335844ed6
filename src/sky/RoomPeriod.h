#pragma once
#include "host/Component.h"
#include <QColor>
#include <QString>
#include <QTime>
#include <QtQml/qqmlregistration.h>

/// The period of the day that the room is drawn in, chosen from the local time when the
/// scene wakes: the sky picture's key, the window and cloud colours, and how many clouds,
/// birds and stars the sky shows. The sky does not move yet; it is chosen once.
class RoomPeriod : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ Key NOTIFY changed)
    Q_PROPERTY(QString name READ Name NOTIFY changed)
    Q_PROPERTY(QColor windowColor READ WindowColor NOTIFY changed)
    Q_PROPERTY(QColor cloudColor READ CloudColor NOTIFY changed)
    Q_PROPERTY(int clouds READ Clouds NOTIFY changed)
    Q_PROPERTY(int birds READ Birds NOTIFY changed)
    Q_PROPERTY(int stars READ Stars NOTIFY changed)

public:
    struct Period {
        const char* key;
        const char* name;
        int startHour;
        QColor windowColor, cloudColor;
        int clouds, birds, stars;
    };
    /// The four periods, in the order of their start hours.
    static const Period& At(int index);
    static constexpr int COUNT = 4;
    /// The period at a local time: the last one that has begun; before the first, the first.
    static int IndexAt(QTime time);

    using Host::Component::Component;

    QString Key() const;
    QString Name() const;
    QColor WindowColor() const { return Current().windowColor; }
    QColor CloudColor() const { return Current().cloudColor; }
    int Clouds() const { return chosen ? Current().clouds : 0; }
    int Birds() const { return chosen ? Current().birds : 0; }
    int Stars() const { return chosen ? Current().stars : 0; }

Q_SIGNALS:
    void changed();

protected:
    void Awake() override;

private:
    const Period& Current() const { return At(index); }
    int index = 0;
    bool chosen = false;
};
