#pragma once

class QCoreApplication;
class QTranslator;

// Makes Qt's own windows (file dialogs, the buttons of message boxes, the print dialogs) speak
// Japanese like the rest of the program, whatever the user's language setting. Returns the
// installed translator (owned by app), or nullptr when Qt's Japanese translation is missing;
// the program then runs with Qt's English texts.
QTranslator* InstallQtTranslation(QCoreApplication& app);
