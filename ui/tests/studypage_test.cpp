// SPDX-License-Identifier: GPL-3.0-or-later
// The study pages in the window: what they offer the windows that open from
// them (buttons in their free space, their parameters as they change), the
// names and descriptions they give their controls from the control table,
// and the layout the window reports to the scripts that drive it.
#include "core/study.h"
#include "ui/controltable.h"
#include "shownwindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QSignalSpy>
#include <QtTest>

class StudyPageTest : public WindowTestBase {
    Q_OBJECT

    StudyPage* page(int index) const { return form->page(index == 1 ? StudyOrder::first : StudyOrder::second); }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // Two buttons in a page's free space: sized to their text, wholly in
    // the part of the top layer that shows, over no other control, and
    // reached by Tab after the page's other added controls.
    void windowButtonsTakeTheFreeSpace_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first order") << 1;
        QTest::newRow("second order") << 2;
    }
    void windowButtonsTakeTheFreeSpace()
    {
        QFETCH(int, index);
        StudyPage* p = page(index);
        clickTab(form->pageTabs(), index);
        // The window's own buttons, added in this order by the window.
        const QString suffix = index == 1 ? QString() : QStringLiteral("2");
        auto* exercise = p->findChild<QPushButton*>(QStringLiteral("boutonexercice") + suffix);
        auto* analysis = p->findChild<QPushButton*>(QStringLiteral("boutonanalyse") + suffix);
        auto* correction = p->findChild<QPushButton*>(QStringLiteral("boutoncorrection") + suffix);
        QVERIFY(exercise && analysis && correction);
        QCOMPARE(exercise->text(), QStringLiteral("Exercice…"));
        QCOMPARE(analysis->text(), QStringLiteral("Analyse…"));
        QCOMPARE(correction->text(), QStringLiteral("Correction…"));
        QVERIFY(exercise->isVisible() && analysis->isVisible() && correction->isVisible());
        const QRect topLayer = ui.topLayer->rect();
        QList<QRect> others;
        for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != exercise && w != analysis && w != correction && w->isVisible())
                others << QRect(inForm(w, {0, 0}), w->size());
        for (QPushButton* b : {exercise, analysis, correction}) {
            const QRect inWindow(inForm(b, {0, 0}), b->size());
            QVERIFY2(topLayer.contains(inWindow), qPrintable(b->text()));
            QVERIFY(p->freeSpace().contains(b->geometry()));
            QVERIFY(b->width() >= b->fontMetrics().horizontalAdvance(b->text()));
            for (const QRect& other : others) QVERIFY2(!other.intersects(inWindow), qPrintable(b->text()));
        }
        QVERIFY(!exercise->geometry().intersects(analysis->geometry()));
        QVERIFY(!analysis->geometry().intersects(correction->geometry()));
        // ASSERV_SHOT_DIR: where to keep a picture of the page with its buttons.
        if (const QString dir = qEnvironmentVariable("ASSERV_SHOT_DIR"); !dir.isEmpty())
            QVERIFY(form->grab().save(QStringLiteral("%1/window-buttons-%2.png").arg(dir).arg(index)));
        QCOMPARE(exercise->geometry().topLeft(), p->freeSpace().topLeft());
        // Tab from "Effacer" reaches the buttons, then the tab strip.
        p->effacer()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(exercise->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(analysis->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(correction->hasFocus());
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY(form->pageTabs()->tabBar()->hasFocus());
    }

    // parametersChanged follows each slider handler of the page, once the
    // study holds the new value.
    void pagesSignalTheirParameters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("parameter");
        for (const char* s : {"gain", "tau", "vitesseangulaire"})
            QTest::newRow(s) << 1 << s << (QString(s) == "gain" ? "g" : QString(s) == "tau" ? "t" : "none");
        for (const char* s : {"gain2", "tau2", "coefamor", "vitesseangulaire2"})
            QTest::newRow(s) << 2 << s
                             << (QString(s) == "gain2" ? "g2" : QString(s) == "tau2" ? "t2" : QString(s) == "coefamor" ? "z2" : "none");
    }
    void pagesSignalTheirParameters()
    {
        QFETCH(int, index);
        QFETCH(QString, slider);
        QFETCH(QString, parameter);
        StudyPage* p = page(index);
        clickTab(form->pageTabs(), index);
        auto* s = p->findChild<FloatSlider*>(slider);
        QVERIFY(s);
        const auto value = [&] {
            const asserv::Study& st = p->study();
            if (parameter == "g") return st.g;
            if (parameter == "t") return st.t;
            if (parameter == "g2") return st.g2;
            if (parameter == "t2") return st.t2;
            if (parameter == "z2") return st.z2;
            return 0.0L;
        };
        QList<long double> seen;
        connect(p, &StudyPage::parametersChanged, this, [&] { seen << value(); });
        QSignalSpy other(page(3 - index), &StudyPage::parametersChanged);
        keys(s, {Qt::Key_Right, Qt::Key_Right});
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), value());
        if (parameter != "none") QVERIFY(seen.first() != seen.last());
        QCOMPARE(other.count(), 0);
        QCOMPARE(&p->study(), &static_cast<const asserv::Study&>(form->study()));
    }

    // The names and descriptions the control table gives, as they have
    // always been with the French separator (without a description of its
    // own, a read-out reads its tooltip: accessibility_tree checks what a
    // screen reader gets).
    void controlsReadAsBefore()
    {
        const std::pair<const char*, const char*> expected[] = {
            {"gain", "Gain du premier ordre|De 0 à 1 par pas de 0,1"},
            {"tau", "Constante de temps du premier ordre|Taux, de 1 à 5 par pas de 1"},
            {"valeurgain", "Valeur du gain|"},
            {"valeurtau", "Valeur de la constante de temps|"},
            {"vitesseangulaire", "Consigne de fréquence de rotation de l'hélice|En tr/mn, de 0 à 3000 par pas de 100"},
            {"valeurvitesseangulaire", "Valeur de la consigne de fréquence de rotation|En tr/mn"},
            {"tracer", "Lancer le tracé du premier ordre|Trace la réponse de l'hélice à la consigne"},
            {"frequencefinale", "Fréquence finale|Fréquence de rotation atteinte à la fin du tracé, en tr/mn"},
            {"Chart1", "Réponse indicielle du premier ordre|Aucune réponse tracée."},
            {"GroupBox1", "Variables du premier ordre|"},
            {"gain2", "Gain du second ordre|De 0 à 1 par pas de 0,1"},
            {"tau2", "Constante de temps du second ordre|Taux, de 1 à 5 par pas de 1"},
            {"valeurgain2", "Valeur du gain du second ordre|"},
            {"valeurtau2", "Valeur de la constante de temps du second ordre|"},
            {"coefamor", "Coefficient d'amortissement|De 0,1 à 0,99 par pas de 0,11"},
            {"valeurcoefamor", "Valeur du coefficient d'amortissement|"},
            {"vitesseangulaire2", "Consigne d'angle de la lampe|En degrés, de 0 à 360 par pas de 10"},
            {"valeurvitesseangulaire2", "Valeur de la consigne d'angle de la lampe|En degrés"},
            {"tracer2", "Lancer le tracé du second ordre|Trace la réponse du spot à la consigne"},
            {"valeuranglefinal", "Angle final|Angle atteint par la lampe à la fin du tracé, en degrés"},
            {"Chart2", "Réponse indicielle du second ordre|Aucune réponse tracée."},
            {"GroupBox2", "Variables du second ordre|"},
            {"rotationsousmarin", "Rotation du sous-marin|En degrés, de 0 à 360 par pas de 10"},
            {"inclinaisonlampe", "Inclinaison de la lampe|En degrés, de -45 à 45 par pas de 5"},
            {"reperes", "Repères du premier ordre|Affiche sur le graphique et dans un tableau les valeurs "
                        "caractéristiques du dernier tracé"},
            {"valeursreperes2", "Valeurs caractéristiques du second ordre|"},
            {"superposer", "Superposer les tracés du premier ordre|Garde sur le graphique les cinq tracés "
                           "précédents"},
            {"effacer2", "Effacer les tracés gardés du second ordre|"},
        };
        for (const auto& [objectName, text] : expected) {
            auto* w = form->findChild<QWidget*>(QString::fromUtf8(objectName));
            QVERIFY2(w, objectName);
            QCOMPARE(w->accessibleName() + '|' + w->accessibleDescription(), QString::fromUtf8(text));
        }
    }

    // --dump-layout: each control where the scripts have always found it.
    void layoutLinesGiveTheControlsPlaces()
    {
        const QStringList lines = form->layoutLines();
        for (const char* line :
             {"Layer3D1,0,0,874,380", "Layer3D2,0,636,874,54", "tracer,200,296,105,33", "tracer2,216,280,113,33",
              "Chart1,24,80,449,200", "Chart2,40,72,449,200", "frequencefinale,672,272,100,22",
              "valeuranglefinal,688,320,100,22", "reperes,24,288,160,20", "reperes2,16,282,180,20",
              "gain,581,137,100,20", "tau,581,201,100,20", "vitesseangulaire,424,41,169,20",
              "vitesseangulaire2,336,33,169,20", "gain2,613,137,100,20", "tau2,613,201,100,20",
              "coefamor,584,273,97,20", "rotationsousmarin,200,654,161,20", "inclinaisonlampe,656,654,161,20",
              "TabControl1.0,0,0,86,24", "TabControl2.1,93,24,91,24"})
            QVERIFY2(lines.contains(QLatin1String(line)), line);
        // Each page's controls follow the page's own line: the nearest page
        // line above a control's is its page's.
        const auto pageOf = [&lines](const QString& name) {
            QString page;
            for (const QString& line : lines) {
                const QString n = line.section(',', 0, 0);
                if (n == "presentation" || n == "systeme1ordre" || n == "systeme2ordre" || n == "Layer3D2") page = n;
                if (n == name) return page;
            }
            return QString();
        };
        for (const char* name : {"gain", "tau", "vitesseangulaire", "tracer", "reperes"})
            QCOMPARE(pageOf(name), QStringLiteral("systeme1ordre"));
        for (const char* name : {"gain2", "tau2", "coefamor", "vitesseangulaire2", "tracer2", "reperes2"})
            QCOMPARE(pageOf(name), QStringLiteral("systeme2ordre"));
        for (const char* name : {"rotationsousmarin", "inclinaisonlampe"})
            QCOMPARE(pageOf(name), QStringLiteral("Layer3D2"));
    }
};

QTEST_MAIN(StudyPageTest)
#include "studypage_test.moc"
