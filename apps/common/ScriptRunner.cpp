/*
 * Runs a script of text commands against a TavrelWidget and reports what the control does. Run
 * reads the script line by line, skips blank and '#' lines, and hands the others to Impl::Command.
 * Impl::Command finds the command in a table built from kCommands and Add, checks the sandbox and
 * the argument count, then runs it. A command that cannot go on throws ScriptError through Error,
 * and the script stops with exit code 2; Refused prints a "name:line: reason" message and lets the
 * script continue. The widget's signals print events to `out`, and presented frames go to the GIF
 * recording while one is open.
 */
#include "apps/common/ScriptRunner.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <tavrel/TavrelWidget.h>
#include "apps/common/GifRecorder.h"
#include "apps/common/TerminalText.h"
#include "control/Automation.h"
#include "control/Tavrel.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtPictureCodec.h"
#include "platform/qt/QtSurfaces.h"

namespace tavrel::apps {

namespace {

// How long "wait" alone waits for downloads, unless SetDownloadWaitMs changes it.
constexpr int kDownloadWaitMs = 60000;
// In a sandbox: the largest side that "size" accepts, and the longest any wait runs.
constexpr int kSandboxSize = 2000;
constexpr int kSandboxWaitMs = 5;
// No command needs a longer line; a script from /dev/zero would otherwise be one endless line.
constexpr size_t kMaxLineBytes = 16 * 1024 * 1024;

// Caught only in Run, which prints the message and stops the script.
[[noreturn]] void Error(const std::string& sWhat) {
    throw ScriptRunner::ScriptError{sWhat};
}

// The next line of `script` without its end, up to kMaxLineBytes (then false with `line` full).
bool ReadLine(std::istream& script, std::string& line) {
    line.clear();
    std::streambuf& in = *script.rdbuf();
    for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
        // The newline is not kept. At end of input eofbit is set and a last line without a newline
        // still comes back true: "a\nb" gives "a", then "b" with eofbit set.
        if (c == '\n') return true;
        // The check comes before the append, so `line` holds exactly kMaxLineBytes on false, and
        // the character read last is dropped.
        if (line.size() == kMaxLineBytes) return false;
        line += static_cast<char>(c);
    }
    script.setstate(std::ios::eofbit);
    return true;
}

Qt::MouseButton QtButton(int code) {
    // The codes are the bits that QtButtons adds up; Error does not return, so the default needs
    // no return.
    switch (code) {
        case 1:
            return Qt::LeftButton;
        case 2:
            return Qt::RightButton;
        case 4:
            return Qt::MiddleButton;
        default:
            Error("a button is 1 (left), 2 (right) or 4 (middle), not " + std::to_string(code));
    }
}

Qt::MouseButtons QtButtons(int code) {
    // 5, for example, is left and middle held, and 0 is none.
    if (code < 0 || code > 7)
        Error("buttons held are a sum of 1, 2 and 4, not " + std::to_string(code));
    Qt::MouseButtons buttons;
    if (code & 1) buttons |= Qt::LeftButton;
    if (code & 2) buttons |= Qt::RightButton;
    if (code & 4) buttons |= Qt::MiddleButton;
    return buttons;
}

std::string Describe(const Variant& value) {
    // A picture is shown by its size, or as "none" when empty; other values as text, or "?" when
    // they cannot be converted.
    if (const auto* p = std::get_if<Picture>(&value))
        return p->IsEmpty()
                   ? "none"
                   : "picture " + std::to_string(p->Width()) + "x" + std::to_string(p->Height());
    return conversion::ToText(value).ValueOr("?");
}

}  // namespace

struct ScriptRunner::Impl {
    Impl(qt::TavrelWidget& w, std::ostream& o, std::ostream& e) : widget(w), out(o), err(e) {
        // Built-ins are registered through Add like commands from outside, so a later Add with the
        // same name replaces a built-in.
        for (const ScriptCommand<Impl>& command : kCommands)
            Add(command.help,
                [this, run = command.run](const ScriptLine& line) { (this->*run)(line); });
        // The widget is each connection's context, so the lambdas are disconnected when it is
        // destroyed; std::endl flushes each event line as it happens.
        QObject::connect(
            &widget, &qt::TavrelWidget::MenuItemClick, &widget, [this](int menu, int item) {
                out << "MenuItemClick MenuNumber=" << menu << " MenuItem=" << item << std::endl;
            });
        QObject::connect(&widget, &qt::TavrelWidget::Beeped, &widget,
                         [this] { out << "Beep" << std::endl; });
        QObject::connect(&widget, &qt::TavrelWidget::MessageShown, &widget,
                         [this](const QString& text) {
                             out << "MessageBox \"" << text.toStdString() << "\"" << std::endl;
                         });
        QObject::connect(&widget, &qt::TavrelWidget::PropertyChanged, &widget,
                         [this](const QString& name) {
                             // Property changes print only when ShowNotifications turned them on.
                             if (bNotify)
                                 out << "PropertyChanged " << name.toStdString() << std::endl;
                         });
        QObject::connect(&widget, &qt::TavrelWidget::FramePresented, &widget, [this] {
            // Apart from the first and last frames that Record and EndRecord add, frames reach the
            // recording only through this signal.
            if (recording) recording->AddFrame(widget.VisibleSurface());
        });
    }

    void Mouse(QEvent::Type type, double x, double y, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
        const QPointF local(x, y);
        const QPointF global = widget.mapToGlobal(local);
        QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
        // sendEvent delivers the event at once, so it has been handled when the command returns.
        QApplication::sendEvent(&widget, &event);
    }

    void Press(double x, double y, int code) {
        const Qt::MouseButton button = QtButton(code);
        // A press lists its own button among those held and a release no longer lists it, as in
        // the events Qt itself sends.
        held |= button;
        Mouse(QEvent::MouseButtonPress, x, y, button, held);
    }
    void Release(double x, double y, int code) {
        const Qt::MouseButton button = QtButton(code);
        held &= ~Qt::MouseButtons(button);
        Mouse(QEvent::MouseButtonRelease, x, y, button, held);
    }

    void Command(const ScriptLine& line) {
        const std::string& c = line.Command();
        const auto found = std::find_if(commands.begin(), commands.end(),
                                        [&](const Entry& e) { return e.help.sName == c; });
        if (found == commands.end()) Error("unknown command '" + c + "'");
        // The sandbox check comes before the argument check, so a refused command is refused
        // whatever its arguments.
        if (bSandbox && found->help.reach == CommandHelp::Reach::Files)
            Error("'" + c + "' is not allowed here");
        if (const std::string wrong = found->help.ArgumentsError(line.Arguments()); !wrong.empty())
            Error(wrong);
        found->run(line);
    }

    void New(const ScriptLine&) { widget.NewInstance(); }
    void Load(const ScriptLine& line) {
        // Words()[1] exists here, because Command checked the argument count first.
        const std::string& file = line.Words()[1];
        const auto loaded = widget.LoadInstance(file);
        if (loaded.IsError()) Error(loaded.Error().sReason);
        // A load that fails stops the script; values it could not read are only reported, and the
        // script goes on.
        for (const std::string& unread : widget.UnreadValues())
            Refused(file + ": could not read " + unread);
    }
    void Save(const ScriptLine& line) {
        const auto saved = widget.SaveInstance(line.Words()[1]);
        if (saved.IsError()) Error(saved.Error().sReason);
    }
    void Size(const ScriptLine& line) {
        const int width = Integer(line.Words()[1]), height = Integer(line.Words()[2]);
        const int largest = bSandbox ? kSandboxSize : kMaxSurfaceSide;
        if (width < 1 || height < 1 || width > largest || height > largest)
            Error("a size is 1 to " + std::to_string(largest) + " pixels");
        // The product is taken in 64 bits, so two large sides cannot overflow int before the
        // check.
        if (int64_t{width} * height > kMaxSurfacePixels)
            Error("a size is at most " + std::to_string(kMaxSurfacePixels) +
                  " pixels in all, not " + std::to_string(int64_t{width} * height));
        widget.resize(width, height);
        const Surface& surface = widget.VisibleSurface();
        // The widget may not keep the size asked for; the size it kept is reported and the script
        // stops.
        if (surface.Width() != width || surface.Height() != height)
            Error("the bar could not take the size " + std::to_string(width) + " x " +
                  std::to_string(height) + "; it stays " + std::to_string(surface.Width()) + " x " +
                  std::to_string(surface.Height()));
    }
    void Down(const ScriptLine& line) {
        const auto& w = line.Words();
        // Without BUTTON the left button, 1, is pressed.
        Press(Number(w[1]), Number(w[2]), w.size() > 3 ? Integer(w[3]) : 1);
    }
    void Up(const ScriptLine& line) {
        const auto& w = line.Words();
        Release(Number(w[1]), Number(w[2]), w.size() > 3 ? Integer(w[3]) : 1);
    }
    void Move(const ScriptLine& line) {
        const auto& w = line.Words();
        // BUTTONS replaces what is held, so a move without it reports no button held, whatever
        // "down" pressed before.
        held = QtButtons(w.size() > 3 ? Integer(w[3]) : 0);
        Mouse(QEvent::MouseMove, Number(w[1]), Number(w[2]), Qt::NoButton, held);
    }
    void Click(const ScriptLine& line) {
        const double x = Number(line.Words()[1]), y = Number(line.Words()[2]);
        Press(x, y, 1);
        Release(x, y, 1);
    }
    void DoubleClick(const ScriptLine& line) {
        const double x = Number(line.Words()[1]), y = Number(line.Words()[2]);
        Press(x, y, 1);
        Release(x, y, 1);
        held |= Qt::LeftButton;
        // The double-click event comes between the first release and a second one, the order Qt
        // uses; the left button is marked held for it.
        Mouse(QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, held);
        Release(x, y, 1);
    }
    void Set(const ScriptLine& line) {
        const std::string& name = line.Words()[1];
        // The value is the rest of the line as written, blanks included; "set NAME" alone sets the
        // empty text.
        const std::string value = line.Rest(2);
        Tavrel& control = widget.Control();
        ErrorOr<void> put;
        // A picture property takes a file path, or "none" for an empty picture. Reading the file
        // is refused in a sandbox, though "set" itself is not a file command.
        if (FindMember(name) && FindMember(name)->type == AutomationMember::Type::Picture) {
            Picture picture;
            if (value != "none") {
                if (bSandbox) Error("pictures from files are not allowed here");
                const auto loaded = codec.FromFile(value);
                if (loaded.IsError()) Error(value + ": " + loaded.Error().sReason);
                picture = loaded.Value();
            }
            put = PutProperty(control, name, picture);
        } else {
            put = PutProperty(control, name, value);
        }
        // A value the control does not take is reported, and the script continues.
        if (put.IsError()) Refused(put.Error().sReason);
    }
    void Get(const ScriptLine& line) {
        const std::string& name = line.Words()[1];
        const auto value = GetProperty(widget.Control(), name);
        if (value.IsError())
            Refused(value.Error().sReason);
        else
            out << name << "=" << Describe(value.Value()) << std::endl;
    }
    void Call(const ScriptLine& line) {
        const auto called = CallMethod(widget.Control(), line.Words()[1]);
        if (called.IsError()) Refused(called.Error().sReason);
    }
    void Paint(const ScriptLine&) {
        // OnPaint draws at once, and update then asks the widget to repaint.
        widget.Control().OnPaint();
        widget.update();
    }
    void Wait(const ScriptLine& line) {
        // With MS the loop runs that long, at most 5 ms in a sandbox; alone it runs until no
        // download is outstanding or the limit has passed.
        if (line.Arguments() == 1) {
            const int ms = Integer(line.Words()[1]);
            if (ms < 0) Error("a wait is 0 milliseconds or more");
            qt::ProcessEventsFor(bSandbox ? std::min(ms, kSandboxWaitMs) : ms);
            return;
        }
        const int limit = bSandbox ? kSandboxWaitMs : downloadWaitMs;
        if (!qt::ProcessEventsUntil([&] { return widget.OutstandingDownloads() == 0; }, limit))
            Error("gave up waiting for downloads after " + std::to_string(limit) + " ms; " +
                  std::to_string(widget.OutstandingDownloads()) + " still outstanding");
    }
    void Shot(const ScriptLine& line) {
        const auto shot = qt::SavePng(widget.VisibleSurface(), line.Words()[1]);
        if (shot.IsError()) Error(shot.Error().sReason);
    }
    void Record(const ScriptLine& line) {
        // One recording at a time.
        if (recording) Error("already recording to " + recordPath);
        auto started = GifRecorder::Start(line.Words()[1]);
        if (started.IsError()) Error(started.Error().sReason);
        recording = std::move(started).Value();
        recordPath = line.Words()[1];
        // The picture at "record" is the first frame, so the GIF starts from it even when nothing
        // is drawn afterwards.
        recording->AddFrame(widget.VisibleSurface());
    }
    void EndRecord(const ScriptLine&) {
        if (!recording) Error("'endrecord' without 'record'");
        // The picture at "endrecord" is the last frame. The recorder is destroyed before any error
        // is raised, so a recording whose Finish failed loses its file.
        recording->AddFrame(widget.VisibleSurface());
        const auto written = recording->Finish();
        recording.reset();
        if (written.IsError()) Error(written.Error().sReason);
    }
    void Echo(const ScriptLine& line) { out << line.Rest(1) << std::endl; }

    static constexpr size_t kRest = CommandHelp::kRestOfLine;
    static constexpr auto kFiles = CommandHelp::Reach::Files;
    // Each entry: the name, the arguments as shown, the least and most words after the name, the
    // help and the reach. Entries marked kFiles are refused in a sandbox.
    static constexpr ScriptCommand<Impl> kCommands[] = {
        {{"new", "", 0, 0, "a new instance, with the control's defaults"}, &Impl::New},
        {{"load", "FILE", 1, 1, "loads a settings file", kFiles}, &Impl::Load},
        {{"save", "FILE", 1, 1, "saves the settings to a file", kFiles}, &Impl::Save},
        {{"size", "W H", 2, 2, "resizes the bar to W x H pixels"}, &Impl::Size},
        {{"down", "X Y [BUTTON]", 2, 3, "presses BUTTON at X Y: 1 left (alone), 2 right, 4 middle"},
         &Impl::Down},
        {{"up", "X Y [BUTTON]", 2, 3, "releases BUTTON at X Y"}, &Impl::Up},
        {{"move", "X Y [BUTTONS]", 2, 3, "moves the pointer to X Y, BUTTONS held (a sum)"},
         &Impl::Move},
        {{"click", "X Y", 2, 2, "a left press and release at X Y"}, &Impl::Click},
        {{"dblclick", "X Y", 2, 2, "a left double-click at X Y"}, &Impl::DoubleClick},
        {{"set", "NAME VALUE", 1, kRest, "sets a property; a picture's VALUE is a file or none"},
         &Impl::Set},
        {{"get", "NAME", 1, 1, "prints NAME=VALUE"}, &Impl::Get},
        {{"call", "NAME", 1, 1, "calls a method"}, &Impl::Call},
        {{"paint", "", 0, 0, "paints the bar, as the host's paint does"}, &Impl::Paint},
        {{"wait", "[MS]", 0, 1, "runs the event loop MS ms; alone, until the downloads end"},
         &Impl::Wait},
        {{"shot", "FILE", 1, 1, "writes what the control drew as a PNG", kFiles}, &Impl::Shot},
        {{"record", "FILE", 1, 1, "writes every frame from now on into an animated GIF", kFiles},
         &Impl::Record},
        {{"endrecord", "", 0, 0, "ends the recording"}, &Impl::EndRecord},
        {{"echo", "TEXT", 0, kRest, "prints TEXT"}, &Impl::Echo},
    };

    struct Entry {
        CommandHelp help;
        std::function<void(const ScriptLine&)> run;
    };

    void Add(const CommandHelp& help, std::function<void(const ScriptLine&)> run) {
        // A name already present is replaced in place and keeps its position in the search; a new
        // name is appended.
        const auto same = std::find_if(commands.begin(), commands.end(), [&](const Entry& e) {
            return std::string_view(e.help.sName) == help.sName;
        });
        if (same != commands.end())
            *same = {help, std::move(run)};
        else
            commands.push_back({help, std::move(run)});
    }

    void Refused(const std::string& sWhy) {
        // lineNumber is the line being run, counting blank and comment lines.
        err << TerminalText(sName) << ":" << lineNumber << ": " << TerminalText(sWhy) << std::endl;
    }

    qt::TavrelWidget& widget;
    std::ostream& out;
    std::ostream& err;
    qt::QtPictureCodec codec;
    std::vector<Entry> commands;
    std::unique_ptr<GifRecorder> recording;
    std::string recordPath;
    // Buttons held, as the next mouse event reports them; none at the start.
    Qt::MouseButtons held;
    int downloadWaitMs = kDownloadWaitMs;
    bool bNotify = false;
    bool bSandbox = false;
    std::string sName;
    int lineNumber = 0;
};

ScriptRunner::ScriptRunner(qt::TavrelWidget& widget, std::ostream& out, std::ostream& err)
    : impl_(std::make_unique<Impl>(widget, out, err)) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::Sandbox(bool bSandbox) {
    impl_->bSandbox = bSandbox;
}
void ScriptRunner::ShowNotifications(bool bShow) {
    impl_->bNotify = bShow;
}
void ScriptRunner::SetDownloadWaitMs(int ms) {
    impl_->downloadWaitMs = ms;
}
void ScriptRunner::Add(const CommandHelp& help, std::function<void(const ScriptLine&)> run) {
    impl_->Add(help, std::move(run));
}

std::vector<CommandHelp> ScriptRunner::Commands() {
    std::vector<CommandHelp> commands;
    // Only the built-in commands; commands given to Add are not listed.
    for (const ScriptCommand<Impl>& command : Impl::kCommands) commands.push_back(command.help);
    return commands;
}

int ScriptRunner::RunFile(const std::string& sPath) {
    // "-" reads the script from standard input.
    if (sPath == "-") return Run(std::cin, "-");
    std::ifstream script(sPath);
    if (!script) {
        impl_->err << "cannot read " << TerminalText(sPath) << std::endl;
        return 2;
    }
    return Run(script, sPath);
}

int ScriptRunner::Run(std::istream& script, const std::string& sName) {
    impl_->sName = sName;
    // Line numbers restart with each script, so one runner can run several in turn.
    impl_->lineNumber = 0;
    for (std::string line; script.rdbuf() && !script.eof();) {
        if (!ReadLine(script, line)) {
            ++impl_->lineNumber;
            impl_->Refused("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
            // The unfinished recording is destroyed, which removes its file.
            impl_->recording.reset();
            return 2;
        }
        // Input that ends just after a newline gives one last empty read, which is not a line.
        if (script.eof() && line.empty()) break;
        ++impl_->lineNumber;
        // A carriage return before the newline is dropped, so lines ending in CRLF read the same
        // as lines ending in a newline alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line of blanks of any kind (also \v, \f or a lone \r) has no words and is skipped.
        const ScriptLine words(line);
        // A first word that starts with '#' makes the whole line a comment, "#x" as well as "# x".
        if (words.Empty() || words.Command().starts_with('#')) continue;
        try {
            impl_->Command(words);
        } catch (const ScriptError& error) {
            impl_->Refused(error.sWhat);
            impl_->recording.reset();
            return 2;
        }
    }
    // A script that ends with a recording still open fails, and the recording's file is removed.
    if (impl_->recording) {
        impl_->Refused("'record' without 'endrecord'");
        impl_->recording.reset();
        return 2;
    }
    return 0;
}

double ScriptRunner::Number(const std::string& sWord) {
    size_t used = 0;
    double value = 0;
    try {
        // stod throws on "abc" or on values beyond a double, and that becomes the same error as a
        // word not fully used, so "12px" is refused too.
        value = std::stod(sWord, &used);
    } catch (...) {
        used = 0;
    }
    // Infinity and NaN are refused, as are magnitudes above 1e9.
    if (used != sWord.size() || !std::isfinite(value) || std::fabs(value) > 1e9)
        Error("bad number '" + sWord + "'");
    return value;
}

int ScriptRunner::Integer(const std::string& sWord) {
    const double value = Number(sWord);
    // "3.0" gives 3 and "2.5" is refused; the 1e9 bound in Number keeps the cast within int.
    if (value != std::floor(value)) Error("bad whole number '" + sWord + "'");
    return static_cast<int>(value);
}

}  // namespace tavrel::apps
