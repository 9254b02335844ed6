/*
 * Switches between showing a text and editing it, while the subclass decides where the text lives.
 * Awake finds the field and label and watches the field's focus; EnterEditMode fills and focuses
 * the field, and losing the focus stores the text and leads to ExitEditMode. Field and label may
 * both be missing, so they are checked before use.
 */
#include "memorybook/views/MemoryBookEditView.h"
#include "host/SceneObject.h"

void MemoryBookEditView::Awake() {
    auto* object = Owner();
    if (!inputField && object)
        inputField = object->FindChild(QStringLiteral("InputField"));
    if (!contentText && object)
        contentText = qobject_cast<Ui::Label*>(object->FindChild(QStringLiteral("ContentText")));
    if (inputField) {
        // Drops an earlier connection, so that a repeated Awake doesn't make one loss of focus run
        // the handler twice.
        disconnect(inputField, &QQuickItem::activeFocusChanged, this, nullptr);
        connect(inputField, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
            if (!focused && isEditing)
                OnInputFieldDeselect();
        });
    }
}

void MemoryBookEditView::OnDestroy() {
    if (isEditing)
        BecameCurrent(false);
    if (inputField)
        disconnect(inputField, nullptr, this, nullptr);
}

QString MemoryBookEditView::FieldText() const {
    return inputField ? inputField->property("text").toString() : QString();
}

void MemoryBookEditView::ShowModel() {
    const QString text = Shown();
    if (inputField)
        inputField->setProperty("text", text);
    if (contentText)
        contentText->SetText(text);
}

void MemoryBookEditView::EnterEditMode() {
    isEditing = true;
    if (inputField) {
        inputField->setProperty("text", Shown());
        inputField->setVisible(true);
        inputField->forceActiveFocus();
    }
    if (contentText)
        contentText->setVisible(false);
    BecameCurrent(true);
    Q_EMIT editingChanged();
}

void MemoryBookEditView::ExitEditMode() {
    isEditing = false;
    // Refills the field from the model, so calling ExitEditMode directly discards typed text that
    // wasn't stored.
    ShowModel();
    if (contentText)
        contentText->setVisible(true);
    BecameCurrent(false);
    Q_EMIT editingChanged();
}

void MemoryBookEditView::SaveContent() {
    if (!inputField)
        return;
    Store(FieldText());
    if (contentText)
        contentText->SetText(Shown());
}

void MemoryBookEditView::OnInputFieldDeselect() {
    if (!inputField)
        return;
    const QString text = FieldText();
    if (text.isEmpty()) {
        Emptied();
        // Emptied may have deleted the object this view belongs to; with no owner left there is no
        // label to bring back.
        if (!Owner())
            return;
    } else {
        Store(text);
    }
    ExitEditMode();
}
