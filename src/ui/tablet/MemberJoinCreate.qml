import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The member page before the menu: join the rewards, sign in by phone or
// skip. Messages show under their field once the main button checked it.
Rectangle {
    id: page
    objectName: "MemberJoinCreate"
    property TabletMemberJoinController controller
    property string orderType
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    readonly property bool signIn: controller ? controller.signIn : false
    color: "white"
    // The system back does nothing here.
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = !page.controller || !page.controller.back() }

    component Field: Column {
        id: f
        property string name
        property string value
        property string hint
        property string error
        property int hints: Qt.ImhNoPredictiveText
        signal edited(string text)
        spacing: 6 * page.u
        InputTextField {
            id: input
            objectName: f.name
            width: f.width
            height: Math.max(96 * page.u, DesignScale.minTapTarget)
            fontSize: 34 * page.ff
            contentPadding: 20 * page.u
            hintText: I18n.tr(f.hint)
            invalid: f.error.length > 0
            inputMethodHints: f.hints
            Component.onCompleted: text = f.value
            onChanged: (typed) => { f.edited(typed); if (text !== f.value) text = f.value }
        }
        KelthText {
            objectName: f.name + "Error"
            width: f.width
            visible: f.error.length > 0
            text: f.error.length > 0 ? I18n.tr(f.error) : ""
            color: "#C62828"
            wrapMode: Text.WordWrap
            font.pixelSize: 26 * page.ff
        }
    }

    Rectangle {
        id: bar
        objectName: "memberJoinBar"
        width: parent.width
        height: 150 * page.u
        color: Theme.primary
        Item {
            objectName: "memberJoinHome"
            width: Math.max(150 * page.u, DesignScale.minTapTarget)
            height: parent.height
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 62296
                color: "white"
                font.pixelSize: 64 * page.ff
            }
            TapArea { onClicked: page.controller.homeTap() }
        }
        KelthText {
            objectName: "memberJoinTitle"
            anchors.centerIn: parent
            width: parent.width - 360 * page.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: page.controller ? I18n.tr(page.controller.titleKey) : ""
            color: "white"
            font.bold: true
            font.pixelSize: 52 * page.ff
        }
    }

    Flickable {
        id: form
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: parent.width * 0.58
        contentHeight: column.height + 80 * page.u
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 110 * page.u
            y: 50 * page.u
            width: form.width - 160 * page.u
            spacing: 26 * page.u

            KelthText {
                objectName: "memberJoinPoints"
                width: parent.width
                wrapMode: Text.WordWrap
                text: I18n.tr("kiosk.memberJoinCreate.points")
                color: Theme.primary
                font.bold: true
                font.pixelSize: 44 * page.ff
            }
            KelthText {
                objectName: "memberJoinSubtitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: page.controller ? I18n.tr(page.controller.subtitleKey) : ""
                color: Theme.primaryDark
                font.bold: true
                font.pixelSize: 34 * page.ff
            }
            Row {
                visible: !page.signIn
                width: parent.width
                spacing: 30 * page.u
                Field {
                    name: "memberFirstName"
                    width: (parent.width - parent.spacing) / 2
                    value: page.controller ? page.controller.firstName : ""
                    hint: "kiosk.memberJoinCreate.firstNamehintText"
                    error: page.controller ? page.controller.firstNameError : ""
                    onEdited: (t) => page.controller.firstName = t
                }
                Field {
                    name: "memberLastName"
                    width: (parent.width - parent.spacing) / 2
                    value: page.controller ? page.controller.lastName : ""
                    hint: "kiosk.memberJoinCreate.lastNamehintText"
                    error: page.controller ? page.controller.lastNameError : ""
                    onEdited: (t) => page.controller.lastName = t
                }
            }
            Field {
                name: "memberPhone"
                width: parent.width
                value: page.controller ? page.controller.phone : ""
                hint: "kiosk.memberJoinCreate.phoneNumberhintText"
                error: page.controller ? page.controller.phoneError : ""
                hints: Qt.ImhDialableCharactersOnly | Qt.ImhNoPredictiveText
                onEdited: (t) => page.controller.typePhone(t)
            }
            Field {
                name: "memberEmail"
                visible: !page.signIn
                width: parent.width
                value: page.controller ? page.controller.email : ""
                hint: "kiosk.memberJoinCreate.hintText"
                error: page.controller ? page.controller.emailError : ""
                hints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onEdited: (t) => page.controller.email = t
            }
            KelthText {
                visible: !page.signIn
                width: parent.width
                wrapMode: Text.WordWrap
                text: I18n.tr("kiosk.memberJoinCreate.reuiredField") + "\n" + I18n.tr("kiosk.memberJoinCreate.agree")
                color: "#757575"
                font.pixelSize: 26 * page.ff
            }
            Button {
                objectName: "memberJoinMain"
                width: parent.width
                height: Math.max(110 * page.u, DesignScale.minTapTarget)
                text: page.controller ? I18n.tr(page.controller.actionKey) : ""
                fontSize: 38 * page.ff
                bold: true
                enabled: !!page.controller && !page.controller.guard.busy
                onPressed: page.controller.mainTap()
            }
            Button {
                objectName: "memberJoinMode"
                width: parent.width
                height: Math.max(100 * page.u, DesignScale.minTapTarget)
                text: page.controller ? I18n.tr(page.controller.modeKey) : ""
                fontSize: 34 * page.ff
                backgroundColor: Theme.primaryDark
                borderColor: Theme.primaryDark
                enabled: !!page.controller && !page.controller.guard.busy
                onPressed: page.controller.modeTap()
            }
            Button {
                objectName: "memberJoinSkip"
                width: parent.width
                height: Math.max(100 * page.u, DesignScale.minTapTarget)
                text: I18n.tr("kiosk.memberJoinCreate.skip")
                fontSize: 34 * page.ff
                backgroundColor: "#757575"
                borderColor: "#757575"
                enabled: !!page.controller && !page.controller.guard.busy
                onPressed: page.controller.skipTap()
            }
        }
    }

    Image {
        id: picture
        objectName: "memberJoinPicture"
        readonly property real full: Math.min(580 * page.u, parent.width - form.width - 60 * page.u)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: form.width / 2
        anchors.verticalCenter: form.verticalCenter
        width: 0
        height: width
        source: "qrc:/assets/images/loyalty.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        SequentialAnimation on width {
            running: true
            PauseAnimation { duration: 500 }
            NumberAnimation { to: picture.full; duration: 1000; easing.type: Easing.OutElastic }
        }
    }
}
