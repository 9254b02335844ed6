#pragma once
#include "platform/Json.h"
#include <QList>
#include <QString>

/// One page of the diary: the day it is about, its weekday, Brimmo's text and the user's
/// comment. `userComment` is empty on a new page; `isSaved` turns true once the user saved
/// an edit of it.
struct DiaryPage {
    QString date; ///< "yyyy年M月d日", without leading zeros
    QString weekday;
    QString content;
    QString userComment;
    bool isSaved = false;
};
BOOST_DESCRIBE_STRUCT(DiaryPage, (), (date, weekday, content, userComment, isSaved))

/// The stored diary, oldest page first, under product name + "_DiaryPages".
struct DiaryPageList {
    QList<DiaryPage> pages;
};
BOOST_DESCRIBE_STRUCT(DiaryPageList, (), (pages))
