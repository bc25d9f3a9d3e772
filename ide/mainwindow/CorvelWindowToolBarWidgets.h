/*
 * Holds plain pointers to the tool-bar widgets, null until they are assigned, and has no code that
 * creates or frees them. The undo and redo menus are refilled at each opening, and the Open With
 * menu is refilled for the element or location that was made current last.
 */
#pragma once
// The shared pop-up menus, combo boxes, drop-down actions and buttons of the main window's tool bars,
// made once at construction and read by the commands that fill and follow them.
class CorvelComboAction;
class CorvelComboBox;
class CorvelLineEdit;
class CorvelPopupMenu;
class CorvelToolButton;
class DropdownAction;
class QToolButton;
class QUndoWidget;
class WidgetStrip;

// The struct has no destructor, so the widgets' lifetime must be settled elsewhere, and code that
// can run before they are assigned has to test for null.
struct CorvelWindowToolBarWidgets {
    QToolButton *undoMultipleButton = nullptr;
    QToolButton *redoMultipleButton = nullptr;
    CorvelPopupMenu *openWithMenu = nullptr;
    CorvelPopupMenu *searchWithMenu = nullptr;
    CorvelPopupMenu *logMenu = nullptr;
    CorvelPopupMenu *toolbarMenu = nullptr;
    CorvelPopupMenu *undoMenu = nullptr;
    CorvelPopupMenu *redoMenu = nullptr;
    CorvelPopupMenu *activeProjectMenu = nullptr;
    CorvelPopupMenu *buildConfigurationMenu = nullptr;
    CorvelPopupMenu *activePerspectiveMenu = nullptr;
    // Replaced at each filling of the undo menu, so do not keep a copy of this pointer from one
    // opening to the next.
    QUndoWidget *undoListWidget = nullptr;
    QUndoWidget *redoListWidget = nullptr;
    CorvelLineEdit *findLineEdit = nullptr;
    CorvelComboBox *activeProjectCombo = nullptr;
    CorvelComboBox *buildConfigurationCombo = nullptr;
    CorvelComboBox *activePerspectiveCombo = nullptr;
    CorvelComboAction *callFrameComboAction = nullptr;
    CorvelComboBox *searchCorvelCombo = nullptr;
    DropdownAction *newFileDropdown = nullptr;
    DropdownAction *openFileDropdown = nullptr;
    DropdownAction *browserTextSizeDropdown = nullptr;
    DropdownAction *corvelWindowDropdown = nullptr;
    DropdownAction *pasteDropdown = nullptr;
    DropdownAction *debugDropdown = nullptr;
    DropdownAction *windowListDropdown = nullptr;
    WidgetStrip *navigationStrip = nullptr;
    CorvelToolButton *toggleRibbonButton = nullptr;
};
