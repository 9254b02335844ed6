#pragma once
#include "host/Component.h"
#include "ui/Label.h"
#include <QPointer>

class QQmlComponent;

/// What the categorised book's entry and page views share: a label that shows the text and
/// a field (any item with a `text` property) that edits it. Entering edit mode shows the
/// field with the text and focuses it; when the field loses the focus while editing, its
/// text is stored (an entry view whose text was emptied deletes itself) and the label comes
/// back. The field is the first child named "InputField" unless set, the label "ContentText".
class MemoryBookEditView : public Host::Component {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* inputField MEMBER inputField NOTIFY changed)
    Q_PROPERTY(Ui::Label* contentText MEMBER contentText NOTIFY changed)
    Q_PROPERTY(bool isEditing READ IsEditing NOTIFY editingChanged)

public:
    using Component::Component;

    Q_INVOKABLE void EnterEditMode();
    Q_INVOKABLE void ExitEditMode();
    /// The field's text into the model; the label shows it.
    Q_INVOKABLE void SaveContent();
    bool IsEditing() const { return isEditing; }
    QString FieldText() const;

    void Awake() override;
    void OnDestroy() override;

    QPointer<QQuickItem> inputField;
    QPointer<Ui::Label> contentText;

Q_SIGNALS:
    void changed();
    void editingChanged();

protected:
    /// The model's text as shown.
    virtual QString Shown() const = 0;
    /// Stores `text` into the model.
    virtual void Store(const QString& text) = 0;
    /// The field was left empty: what the view does (an entry deletes itself).
    virtual void Emptied() { Store(QString()); }
    virtual void BecameCurrent(bool current) = 0;
    void ShowModel();

private:
    void OnInputFieldDeselect();
    bool isEditing = false;
};
