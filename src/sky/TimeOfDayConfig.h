#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// One period of the day of the sky: when it begins, its sky picture, the tints of clouds and
/// window, and how many clouds, birds and stars show and how fast they move (clouds and birds
/// in the sky's units a second).
class TimeOfDayConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString timeName MEMBER timeName NOTIFY changed)
    Q_PROPERTY(int startHour MEMBER startHour NOTIFY changed)
    Q_PROPERTY(int startMinute MEMBER startMinute NOTIFY changed)
    Q_PROPERTY(QUrl skySprite MEMBER skySprite NOTIFY changed)
    Q_PROPERTY(QColor cloudColor MEMBER cloudColor NOTIFY changed)
    Q_PROPERTY(QColor windowColor MEMBER windowColor NOTIFY changed)
    Q_PROPERTY(bool spawnBirds MEMBER spawnBirds NOTIFY changed)
    Q_PROPERTY(int maxClouds MEMBER maxClouds NOTIFY changed)
    Q_PROPERTY(int maxBirds MEMBER maxBirds NOTIFY changed)
    Q_PROPERTY(int maxStars MEMBER maxStars NOTIFY changed)
    Q_PROPERTY(float cloudSpeed MEMBER cloudSpeed NOTIFY changed)
    Q_PROPERTY(float birdSpeed MEMBER birdSpeed NOTIFY changed)
    Q_PROPERTY(float starTwinkleSpeed MEMBER starTwinkleSpeed NOTIFY changed)

public:
    using QObject::QObject;

    /// Minutes past midnight at which the period begins.
    int StartMinutes() const { return startHour * 60 + startMinute; }

    QString timeName;
    int startHour = 0, startMinute = 0;
    QUrl skySprite;
    QColor cloudColor = QColor::fromRgbF(1, 1, 1, 1);
    QColor windowColor = QColor::fromRgbF(1, 1, 1, 1);
    bool spawnBirds = false;
    int maxClouds = 3, maxBirds = 2, maxStars = 15;
    float cloudSpeed = 0.5f, birdSpeed = 3, starTwinkleSpeed = 1;

Q_SIGNALS:
    void changed();
};
