/*
 * WebBrowser is a QTextBrowser that shows local pages (HTML, plain text files and RTF articles),
 * reading only the head of each file and bounding how much of it is laid out, with a notice banner
 * above the viewport saying when a page was cut or flattened. navigate sets the source, and
 * QTextBrowser then calls loadResource, which keeps the page's notice in m_pageNotice and a text
 * file's decoded text in m_plainText. The sourceChanged connection shows that notice once the page
 * is in. An accessibility factory, installed once for all views, wraps Qt's own interface for the
 * view so that a picture reads as its alternative text, with offsets mapped between that text and
 * the document.
 */
#include "platform/widgets/webbrowser.h"

#include "platform/filehead.h"
#include "platform/htmllimit.h"
#include "platform/linebreaks.h"
#include "platform/rtfreader.h"
#include "platform/textcodec.h"
#include "platform/widgets/noticebanner.h"
#include "platform/widgets/richtextbox.h"
#include "platform/widgets/rtfdocumentreader.h"
#include "platform/widgets/wrappedaccessible.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

const QString kBlank = QStringLiteral("about:blank");

// Compares the whole URL string, so only exactly about:blank counts as blank.
bool isBlank(const QUrl &url)
{
    return url.toString() == kBlank;
}

// The page as assistive technology reads it: read-only text with a caret, in
// which a picture reads as its alternative text (the page's alt, else its
// title) rather than as the object replacement character. The offsets of that
// text are mapped to the document's, where a picture is one character.
class WebBrowserAccessible : public WrappedAccessible, public QAccessibleTextInterface
{
public:
    // The view is held by QPointer so that refresh finds null once the view is gone; own is Qt's
    // interface, which the WrappedAccessible base deletes by its id.
    WebBrowserAccessible(WebBrowser *view, QAccessibleInterface *own)
        : WrappedAccessible(own)
        , m_view(view)
    {}

    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State state = WrappedAccessible::state();
        state.readOnly = true;
        state.editable = false;
        state.multiLine = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return nullptr;
        return WrappedAccessible::interface_cast(type);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        // Qt's interface reports document positions; both ends are turned into offsets in the text
        // read.
        ownText()->selection(selectionIndex, startOffset, endOffset);
        *startOffset = shown(*startOffset);
        *endOffset = shown(*endOffset);
    }
    // Mapping changes only offsets, so the count of selections is the same in both.
    int selectionCount() const override { return ownText()->selectionCount(); }
    void addSelection(int startOffset, int endOffset) override
    {
        ownText()->addSelection(inDocument(startOffset), inDocument(endOffset));
    }
    void removeSelection(int selectionIndex) override { ownText()->removeSelection(selectionIndex); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        ownText()->setSelection(selectionIndex, inDocument(startOffset), inDocument(endOffset));
    }
    int cursorPosition() const override { return shown(ownText()->cursorPosition()); }
    void setCursorPosition(int position) override { ownText()->setCursorPosition(inDocument(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        // Served from m_text rather than Qt's interface, because only m_text has pictures replaced
        // by their alternative text.
        refresh();
        return m_text.mid(startOffset, std::max(0, endOffset - startOffset));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override
    {
        // Qt finds the boundary on the document text, where a picture is one replacement
        // character; mapped then converts both ends and cuts the result from m_text.
        ownText()->textBeforeOffset(inDocument(offset), boundaryType, startOffset, endOffset);
        return mapped(startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override
    {
        ownText()->textAfterOffset(inDocument(offset), boundaryType, startOffset, endOffset);
        return mapped(startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        ownText()->textAtOffset(inDocument(offset), boundaryType, startOffset, endOffset);
        return mapped(startOffset, endOffset);
    }
    int characterCount() const override
    {
        refresh();
        return int(m_text.size());
    }
    QRect characterRect(int offset) const override { return ownText()->characterRect(inDocument(offset)); }
    int offsetAtPoint(const QPoint &point) const override { return shown(ownText()->offsetAtPoint(point)); }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        ownText()->scrollToSubstring(inDocument(startIndex), inDocument(endIndex));
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const QString found = ownText()->attributes(inDocument(offset), startOffset, endOffset);
        *startOffset = shown(*startOffset);
        *endOffset = shown(*endOffset);
        return found;
    }

private:
    // own() is the interface this wrapper was made with, so each call here goes to Qt's interface
    // for the same view.
    QAccessibleTextInterface *ownText() const { return own()->textInterface(); }

    // The text read and, for each document position, where it starts there.
    void refresh() const
    {
        QTextDocument *document = m_view ? m_view->document() : nullptr;
        if (!document)
            return;
        // The cache is kept while the document and its revision are unchanged; an empty m_starts
        // means it was never built.
        if (document == m_document && document->revision() == m_revision && !m_starts.empty())
            return;
        m_document = document;
        m_revision = document->revision();
        // The mapping relies on this text having one character per document position, a picture
        // being U+FFFC.
        const QString plain = ownText()->text(0, ownText()->characterCount());
        m_text.clear();
        // One entry more than the document text: the last one holds the total length, so the end
        // position maps as well.
        m_starts.assign(plain.size() + 1, 0);
        for (qsizetype i = 0; i < plain.size(); ++i) {
            m_starts[i] = int(m_text.size());
            if (plain.at(i) != QChar::ObjectReplacementCharacter) {
                m_text.append(plain.at(i));
                continue;
            }
            // With the anchor at i and the position at i+1, charFormat reports the format of the
            // picture at i.
            QTextCursor cursor(document);
            cursor.setPosition(int(i));
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            const QTextCharFormat format = cursor.charFormat();
            QString alt = format.property(QTextFormat::ImageAltText).toString().simplified();
            if (alt.isEmpty())
                alt = format.property(QTextFormat::ImageTitle).toString().simplified();
            // A picture with neither alt nor title reads as a fixed word, so that it is never
            // silent. Example: document "a", picture, "b" with alt "cat" gives m_text "acatb" and
            // m_starts [0, 1, 4, 5].
            m_text.append(alt.isEmpty() ? QStringLiteral("рисунок") : alt);
        }
        m_starts[plain.size()] = int(m_text.size());
    }
    int shown(int position) const
    {
        refresh();
        if (m_starts.empty())
            return position;
        // Negative positions clamp to 0 and positions past the end to the total length; with the
        // starts above, shown(2) is 4.
        return m_starts[std::clamp<size_t>(size_t(std::max(position, 0)), 0, m_starts.size() - 1)];
    }
    int inDocument(int offset) const
    {
        refresh();
        if (m_starts.empty())
            return offset;
        // Finds the last document position starting at or before the offset, so an offset inside
        // the alternative text maps to its picture: with starts [0, 1, 4, 5], offset 2 gives
        // upper_bound index 2, minus 1, position 1.
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
        return std::max(0, int(after - m_starts.begin()) - 1);
    }
    QString mapped(int *startOffset, int *endOffset) const
    {
        *startOffset = shown(*startOffset);
        *endOffset = shown(*endOffset);
        // Both ends are already converted, so the slice is the text read between them.
        return m_text.mid(*startOffset, std::max(0, *endOffset - *startOffset));
    }

    QPointer<WebBrowser> m_view;
    // Mutable because refresh rebuilds the cache from const getters.
    mutable QPointer<QTextDocument> m_document;
    mutable int m_revision = -1;
    mutable QString m_text;
    mutable std::vector<int> m_starts;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // While qtsOwn asks Qt for its own interface, this factory must answer nothing, or that query
    // would come back here.
    if (WrappedAccessible::isMakingQtsOwn() || className != QLatin1String(WebBrowser::staticMetaObject.className()))
        return nullptr;
    auto *view = qobject_cast<WebBrowser *>(object);
    QAccessibleInterface *own = view ? WrappedAccessible::qtsOwn(view) : nullptr;
    // With no text interface on Qt's side there is nothing to map, and returning null leaves the
    // view to Qt's own interface.
    return own && own->textInterface() ? new WebBrowserAccessible(view, own) : nullptr;
}

} // namespace

// The banner is a child of the view; its height becomes the viewport's top margin.
WebBrowser::WebBrowser(QWidget *parent)
    : QTextBrowser(parent)
    , m_notice(new NoticeBanner(this))
{
    // Set once the page is in, for the page loadResource read.
    connect(this, &QTextBrowser::sourceChanged, this, [this] { setNotice(m_pageNotice); });
    // A function-local static runs once per process, so the factory is installed once however many
    // views are made.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    // The caret moves with the arrow keys, as in the text view, so that a
    // page can be read by keyboard and screen reader line by line.
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    setOpenLinks(true);
    // Pages of the knowledge base link to each other; links to the web open
    // in the desktop's browser, as this view renders local files only.
    setOpenExternalLinks(true);
}

// about:blank also clears the history, so Back cannot return to an earlier page. A path that is
// not an existing regular file is ignored, leaving the current page and m_hasDocument as they
// were.
void WebBrowser::navigate(const QString &address)
{
    if (address == kBlank) {
        setSource(QUrl(kBlank));
        clearHistory();
        m_hasDocument = true;
        return;
    }
    const QFileInfo file(address);
    if (!file.isFile())
        return;
    setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    m_hasDocument = true;
}

// Empty before any page or on the blank page. A text file gives its decoded text as read, not the
// line-bounded HTML shown; other pages give the document's plain text with CRLF line ends.
QString WebBrowser::documentText() const
{
    const QUrl url = source();
    if (isBlank(url) || !m_hasDocument)
        return QString();
    if (isPlainTextFile(url))
        return m_plainText;
    QString text = document()->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void WebBrowser::goBack()
{
    if (isBackwardAvailable())
        backward();
}

void WebBrowser::goForward()
{
    if (isForwardAvailable())
        forward();
}

bool WebBrowser::isPlainTextFile(const QUrl &url)
{
    // Judged by the path's extension, case-insensitively: "NOTES.TXT" counts.
    return url.isLocalFile() && url.path().endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

// A UTF-8 byte order mark wins; it is dropped from the text.
QString WebBrowser::decodeHtml(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:\\-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The declaration is looked for in at most the first 4096 bytes, read as Latin-1 so that its
    // ASCII letters match whatever the page's encoding.
    const QString head = QString::fromLatin1(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 4096)));
    const QRegularExpressionMatch match = charset.match(head);
    if (match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        if (name == QLatin1String("windows-1251") || name == QLatin1String("cp1251")
            || name == QLatin1String("x-cp1251"))
            return TextCodec::fromCp1251(bytes);
        if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
            return QString::fromUtf8(bytes);
        // Names other than those above go to QStringDecoder; an unknown name, or bytes that decode
        // with errors, fall through to TextCodec::decode.
        QStringDecoder decoder(name.toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return TextCodec::decode(bytes);
}

QString WebBrowser::notice() const
{
    // Empty while the banner is hidden, whatever text it last held.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void WebBrowser::setNotice(const QString &text)
{
    // Whatever display returns becomes the top viewport margin, so the page starts below the
    // banner.
    setViewportMargins(0, m_notice->display(text), 0, 0);
}

void WebBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    // A new width can change the banner's height, so it is placed again and the margin follows.
    setViewportMargins(0, m_notice->place(), 0, 0);
}

// QTextBrowser calls this for the page and for each image and style sheet it refers to. The blank
// page is an empty document and clears the notice.
QVariant WebBrowser::loadResource(int type, const QUrl &name)
{
    if (isBlank(name)) {
        m_pageNotice.clear();
        return QStringLiteral("<html></html>");
    }
    // Only local page files are read here; images, style sheets and other URLs load as
    // QTextBrowser loads them.
    if (type == QTextDocument::ImageResource || type == QTextDocument::StyleSheetResource || !name.isLocalFile())
        return QTextBrowser::loadResource(type, name);

    // Only the beginning of a file is read, and no more of it is laid out
    // than the view can manage in about a second.
    const FileHead::Head head = FileHead::read(name.toLocalFile(), RichTextBox::maxRtfBytes);
    if (!head.readable)
        return QVariant();
    const QString tooLarge =
        QStringLiteral("Страница слишком велика, чтобы показать её целиком (%1): показано её начало.")
            .arg(FileHead::sizeText(head.fileSize));
    // Starts as whether the read stopped before the end of the file.
    bool cut = head.cut;
    QString notice;
    QVariant page;
    // A .txt file is always text; any other file is RTF when its head reads as RTF, else HTML.
    if (isPlainTextFile(name) || !RtfReader::isRtf(head.bytes)) {
        QByteArray bytes = head.bytes;
        // HTML is given four bytes for each character HtmlLimit allows, as a UTF-8 character takes
        // at most four.
        const qint64 maxBytes = isPlainTextFile(name) ? RichTextBox::maxTextBytes : 4 * HtmlLimit::maxCharacters;
        if (bytes.size() > maxBytes) {
            bytes.truncate(FileHead::characterBoundary(bytes, maxBytes));
            cut = true;
        }
        if (isPlainTextFile(name)) {
            // Shown as it is, line breaks and runs of spaces kept.
            m_plainText = TextCodec::decode(bytes);
            // A line too long to lay out quickly shows as several; its text stays whole.
            page = QStringLiteral("<html><body style=\"white-space: pre-wrap\">")
                + LineBreaks::bound(m_plainText).toHtmlEscaped() + QStringLiteral("</body></html>");
        } else {
            // HtmlLimit may cut the page further or flatten its nesting; each is reported.
            const HtmlLimit::Result bounded = HtmlLimit::bound(decodeHtml(bytes));
            cut = cut || bounded.cut;
            if (bounded.flattened)
                notice = QStringLiteral("Страница вложена слишком глубоко: часть её оформления не показана.");
            page = bounded.html;
        }
    } else {
        // An RTF article reads as it would in a word processor, not as its markup.
        QTextDocument rtf;
        const RtfDocumentReader::Limits limits{RichTextBox::maxRtfCharacters, RichTextBox::maxRtfParagraphs,
                                               LineBreaks::maxLine};
        // A false return from the reader counts as a cut page.
        if (!RtfDocumentReader::read(head.bytes, &rtf, limits))
            cut = true;
        page = rtf.toHtml();
    }
    // The size notice comes first, then the nesting notice after a space.
    if (cut)
        notice = notice.isEmpty() ? tooLarge : tooLarge + u' ' + notice;
    // Only kept here; the sourceChanged connection shows it once the page is in.
    m_pageNotice = notice;
    return page;
}
