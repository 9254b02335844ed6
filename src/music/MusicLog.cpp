/*
 * Defines the lcMusic logging category, which by default lets through only warnings and worse.
 */
#include "music/MusicLog.h"

Q_LOGGING_CATEGORY(lcMusic, "velmora.music", QtWarningMsg)
