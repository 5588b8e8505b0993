// The settings dialog's table of controls (see unitset_layout.h).
#include "fendrik/forms/unitset_layout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <type_traits>

// Builds the table on the first call only, as a function-local static, and then hands out that
// same vector for the rest of the run. Each place is relative to its container: Button1 at {40,
// 10} in Panel1, which sits at {0, 274}, lands at x 40, y 284 in the dialog. Panel2, Panel3 and
// Panel4 share one rectangle, {110, 0, 474, 274}, right of ListView1's 110 pixels. Together they
// make up the 584 pixels that Panel1 and StatusBar1 span. They are pages over each other, and
// FormShow shows Panel2 and hides the other two.
const std::vector<SettingsControl>& SettingsControls() {
    using F = TFormSet;
    // A monostate as container stands for the dialog itself. Naming it dialog lets the top-level
    // rows read as placed in the dialog, and it is read only while the static table is first
    // built.
    const std::monostate dialog;
    // clang-format off
    static const std::vector<SettingsControl> controls = {
        {"ListView1", &F::ListView1, dialog, {0, 0, 110, 274}, ""},
        {"Panel1", &F::Panel1, dialog, {0, 274, 584, 45}, ""},
        {"Button1", &F::Button1, &F::Panel1, {40, 10, 80, 30}, "OK"},
        {"Button2", &F::Button2, &F::Panel1, {472, 10, 80, 30}, "CANCEL"},
        {"Button5", &F::Button5, &F::Panel1, {139, 10, 201, 30}, "Update Index Just Now"},
        {"StatusBar1", &F::StatusBar1, dialog, {0, 319, 584, 23}, ""},
        // The "Search File Type" page.
        {"Panel2", &F::Panel2, dialog, {110, 0, 474, 274}, ""},
        {"Label1", &F::Label1, &F::Panel2, {15, 15, 96, 16}, "Search File Type"},
        {"Label2", &F::Label2, &F::Panel2, {45, 195, 37, 16}, "Other:"},
        {"Label3", &F::Label3, &F::Panel2, {88, 215, 347, 16},
         QString("Separate by ':' mark. For example: [ .log ] [ .h : .cpp : .c ]") + QChar(0x3000)},
        {"CheckBox1", &F::CheckBox1, &F::Panel2, {40, 110, 201, 17}, ".doc (Microsoft Word)  "},
        {"CheckBox2", &F::CheckBox2, &F::Panel2, {40, 133, 193, 17}, ".xls (Microsoft Excel)"},
        {"CheckBox3", &F::CheckBox3, &F::Panel2, {40, 160, 201, 17}, ".ppt (Microsoft ppt)"},
        {"CheckBox4", &F::CheckBox4, &F::Panel2, {265, 133, 161, 17}, ".pdf (PDF file)"},
        {"CheckBox5", &F::CheckBox5, &F::Panel2, {265, 35, 153, 17}, ".html/.htm (HTML file)"},
        {"CheckBox6", &F::CheckBox6, &F::Panel2, {265, 58, 153, 17}, ".rtf (Rich Text)"},
        {"CheckBox7", &F::CheckBox7, &F::Panel2, {265, 85, 153, 17}, ".txt (Text file)"},
        {"CheckBox8", &F::CheckBox8, &F::Panel2, {265, 110, 169, 17}, ".eml (Outlook File)"},
        {"Edit1", &F::Edit1, &F::Panel2, {88, 190, 233, 24}, ""},
        {"CheckBox12", &F::CheckBox12, &F::Panel2, {48, 245, 161, 17}, "Rebuild Index"},
        {"CheckBox14", &F::CheckBox14, &F::Panel2, {40, 35, 201, 17},
         ".docx/.docm (Microsoft Word)  "},
        {"CheckBox15", &F::CheckBox15, &F::Panel2, {40, 60, 193, 17},
         ".xlsx/.xlsm (Microsoft Excel)"},
        {"CheckBox16", &F::CheckBox16, &F::Panel2, {40, 83, 201, 17},
         ".pptx/.pptm (Microsoft ppt)"},
        // The "Search Folder" page.
        {"Panel3", &F::Panel3, dialog, {110, 0, 474, 274}, ""},
        {"Label4", &F::Label4, &F::Panel3, {30, 10, 106, 16}, "< Search Folder >"},
        {"Label8", &F::Label8, &F::Panel3, {30, 170, 160, 16}, "< Not search files / folder >"},
        {"Label10", &F::Label10, &F::Panel3, {50, 150, 258, 16},
         "The following files and folders do not search."},
        {"ListView2", &F::ListView2, &F::Panel3, {30, 25, 321, 120}, "Folder"},
        {"Button3", &F::Button3, &F::Panel3, {362, 34, 90, 25}, "ADD"},
        {"Button4", &F::Button4, &F::Panel3, {365, 65, 90, 25}, "DELETE"},
        {"ListView3", &F::ListView3, &F::Panel3, {30, 190, 321, 80}, "File/Folder"},
        {"Button6", &F::Button6, &F::Panel3, {365, 190, 90, 25}, "ADD File"},
        {"Button7", &F::Button7, &F::Panel3, {365, 240, 90, 25}, "DELETE"},
        {"Button8", &F::Button8, &F::Panel3, {365, 215, 90, 25}, "ADD Folder"},
        // The "Schedule" page.
        {"Panel4", &F::Panel4, dialog, {110, 0, 474, 274}, ""},
        {"GroupBox1", &F::GroupBox1, &F::Panel4, {15, 21, 433, 179}, ""},
        {"Label5", &F::Label5, &F::GroupBox1, {100, 55, 6, 16}, "s"},
        {"Label6", &F::Label6, &F::GroupBox1, {100, 115, 5, 16}, ":"},
        {"RadioButton1", &F::RadioButton1, &F::GroupBox1, {30, 25, 353, 17},
         "Index auto update after Fendrik startup + x minutes."},
        {"RadioButton2", &F::RadioButton2, &F::GroupBox1, {30, 85, 353, 17},
         "Index auto update at yy:zz every day"},
        {"RadioButton3", &F::RadioButton3, &F::GroupBox1, {30, 146, 289, 17},
         "Index does not auto update."},
        {"Edit2", &F::Edit2, &F::GroupBox1, {55, 50, 40, 24}, ""},
        {"Edit3", &F::Edit3, &F::GroupBox1, {55, 110, 40, 24}, ""},
        {"Edit4", &F::Edit4, &F::GroupBox1, {120, 110, 40, 24}, ""},
        {"CheckBox11", &F::CheckBox11, &F::Panel4, {29, 210, 265, 17},
         "Auto start after windows start up"},
        {"CheckBox13", &F::CheckBox13, &F::Panel4, {29, 235, 255, 23}, "Stay on windows task tray"},
    };
    // clang-format on
    return controls;
}

// Returns the pointer stored in the named member of this dialog instance, as it is at the time of
// the call. The dialog itself is returned for monostate.
QWidget* ControlOf(TFormSet& dialog, const SettingsControlMember& member) {
    // std::visit calls the generic lambda for whichever of the eleven alternatives the variant
    // holds. Every member-pointer alternative points to a QWidget subclass, so its result converts
    // to QWidget* without a cast.
    return std::visit(
        [&dialog](auto m) -> QWidget* {
            // Needed at compile time: dialog.*m would not compile for the monostate alternative,
            // so that branch must be discarded from the lambda's instantiation rather than just
            // skipped at run time.
            if constexpr (std::is_same_v<decltype(m), std::monostate>)
                return &dialog;
            else
                return dialog.*m;
        },
        member);
}
