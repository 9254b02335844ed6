#pragma once
#include "host/Component.h"
#include "memorybook/MemoryBookModel.h"
#include "ui/Label.h"
#include <QPointer>
#include <QVariantList>

class QQmlComponent;

/// The categorised memory book on show: it makes the nine default folders and imports the
/// running memory engine's profile (read only) when it starts and at every `Import`; it
/// shows one folder at a time as its page for today (a page view and one entry view per
/// entry), the folders with their type colours, the statistics and a search.
class CategorisedBookView : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* entryTemplate MEMBER entryTemplate NOTIFY changed)
    Q_PROPERTY(QQmlComponent* pageTemplate MEMBER pageTemplate NOTIFY changed)
    Q_PROPERTY(QQuickItem* entryContainer MEMBER entryContainer NOTIFY changed)
    Q_PROPERTY(QQuickItem* pageContainer MEMBER pageContainer NOTIFY changed)
    Q_PROPERTY(Ui::Label* statsText MEMBER statsText NOTIFY changed)
    Q_PROPERTY(Ui::Label* searchResultText MEMBER searchResultText NOTIFY changed)
    Q_PROPERTY(QVariantList folders READ Folders NOTIFY bookChanged)
    Q_PROPERTY(int currentFolder READ CurrentFolder NOTIFY bookChanged)

public:
    explicit CategorisedBookView(QObject* parent = nullptr);

    /// Imports the memory engine's profile into today's pages and shows the book again.
    Q_INVOKABLE void Import();
    Q_INVOKABLE void ShowFolder(int index);
    Q_INVOKABLE void Search(const QString& keyword);

    const DeepSeek::MemoryBook::MemoryBookCompleteData& Book() const { return book; }
    QVariantList Folders() const;
    int CurrentFolder() const { return currentFolder; }

    void Start() override;

    QPointer<QQmlComponent> entryTemplate, pageTemplate;
    QPointer<QQuickItem> entryContainer, pageContainer;
    QPointer<Ui::Label> statsText, searchResultText;

Q_SIGNALS:
    void changed();
    void bookChanged();

private:
    void Rebuild();
    DeepSeek::MemoryBook::MemoryBookCompleteData book;
    int currentFolder = 0;
};
