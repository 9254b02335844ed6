#pragma once
#include "host/Component.h"
#include <QPointer>

class QQuickItem;

namespace NewMemorySystem {

class NewMemoryBook;

/// The one-line note field beside the second memory book: `AddNote` hands its text to the
/// book as a player note (so the summary check follows) and empties the field.
class NoteInputController : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* field MEMBER field NOTIFY changed)

public:
    explicit NoteInputController(QObject* parent = nullptr);
    Q_INVOKABLE void AddNote();

    QPointer<QQuickItem> field;

Q_SIGNALS:
    void changed();
};

} // namespace NewMemorySystem
