// SPDX-License-Identifier: MIT
#include "window/frame/application_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <memory>

namespace window {
namespace {

// An icon that the style draws only once it is asked for its picture.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!icon_) {
            icon_ = std::make_shared<QIcon>(style_ ? style_->standardIcon(which_) : QIcon());
        }
        return *icon_;
    }

    QPointer<QStyle> style_; // none once the application has taken another style
    QStyle::StandardPixmap which_;
    std::shared_ptr<QIcon> icon_; // shared by the clones
};

// Fusion, but for the picture of the menu bar's extension button, which shows only where the menus do not fit. Its
// picture is the first that the toolkit reads from a file, which has it look through every picture plugin first:
// made at the menu bar's birth, it was about a fortieth of the window's whole start.
class ApplicationStyle : public QProxyStyle {
    Q_OBJECT

public:
    ApplicationStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton) {
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void UseApplicationStyle() {
    QApplication::setStyle(new ApplicationStyle);
}

} // namespace window

#include "application_style.moc"
