/*
 * Holds a ScreenAwake from Start until OnDestroy or destruction, and reports whether it is held.
 */
#include "frame/BackgroundRunner.h"
#include "frame/ScreenAwake.h"
#include "platform/Log.h"

BackgroundRunner::BackgroundRunner(QObject* parent)
    : Host::Component(parent) {}

// Defined here because unique_ptr needs the complete ScreenAwake type to delete it.
BackgroundRunner::~BackgroundRunner() = default;

bool BackgroundRunner::KeepsScreenAwake() const {
    return awake && awake->IsHeld();
}

void BackgroundRunner::Start() {
    awake = std::make_unique<ScreenAwake>(QStringLiteral("陪伴中"));
    qCInfo(lcApp).noquote() << QStringLiteral("后台运行模式已启用");
}

void BackgroundRunner::OnDestroy() {
    awake.reset();
}
